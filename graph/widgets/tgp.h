#pragma once

// TGp: the graph window "Graph View". It plots the function typed into the function input
// over the four range fields, reads out x and f(x) under the mouse, and keeps the function
// list with its file commands. The window only wires widgets to the plot and list logic in
// graph/; each slot below is named for what it does, with the controls that run it in its
// comment. Called directly, a slot throws the logic's errors (BriselError subclasses); where Qt
// calls it (signals, event handlers) it runs behind guarded(), which hands the error to the
// application's error box, since Qt does not carry exceptions through its event loop.
//
// Closing the window hides it; the list, the fields, the colours and the options survive.
// Every showing clears the plot and draws the function again, with the focus on the function
// input.
//
// By keyboard: Ctrl+O, Ctrl+S and Ctrl+W open, save and close; Delete and Enter delete and draw
// the selected entry while the list has the focus; Tab goes through the input, the range
// fields, the list and the toolbar. A screen reader finds every control named in Korean, the
// hints as descriptions, the plot described by what it shows and the read-out as one text.

#include "engine/expr.h"
#include "graph/functionlist.h"
#include "graph/plotdescription.h"
#include "graph/widgets/qtdialogs.h"
#include "ports/widgets/qtmessagebox.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <span>

class ActEdit;
class ColorButton;
class FunctionListModel;
class PlotImage;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeView;
class ReadoutStrip;

class TGp : public QMainWindow
{
    Q_OBJECT
public:
    explicit TGp(QWidget *parent = nullptr, char decimalSeparator = '.');
    ~TGp() override;

    // Replaces the dialogs (not owned); null members keep the platform's dialogs.
    void setDialogs(const GraphDialogs &dialogs);

    FunctionList &functionList() { return m_list; }
    char decimalSeparator() const { return m_decimalSeparator; }

    // The window's own expression component.
    TExprCalc xC;

public slots:
    void drawOverPicture(); // ToolButton12, Enter in Fed, double-click on Fed or Im
    void clearPlot(); // ToolButton7 (Tag 1): clears without drawing
    void clearAndDraw(); // Enter in a range field or leaving it (re1 to re4), showing
    void drawCheckedEntries(); // ToolButton5
    void addInputToList(); // ToolButton3, N6
    void deleteSelectedEntry(); // ToolButton4, N7
    void sendSelectedToInput(); // ToolButton6, N10: function text and graph colour
    void drawSelectedEntry(); // double-click on Box, N12
    void showEntryColour(); // click on Box: the entry's colour on the list colour cb
    void chooseEntryColour(); // N19
    void editEntryCaption(); // N20
    void loadList(); // ToolButton1, N1: the list is replaced once the whole file was read
    void saveList(); // ToolButton2, N2
    void deleteAllEntries(); // ToolButton14: without asking
    void deleteAllAfterAsking(); // N8
    void closeWindow(); // N5: hides it
    void usePreciseDrawing(); // N13
    void useStandardDrawing(); // N14
    void applyHints(); // N18: the hints follow its check mark
    void showReadout(int column); // mouse movement over Im: x and f(x) in Lx, Ly and Panel3

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class View;
    class Raster;
    class PictureChange;
    struct MenuItem;
    struct ToolItem;

    // DrawFunction, noting the function input in the plot's description.
    void drawNotedFunction();
    // The plot image's accessible description: what the picture shows.
    void describePicture();

    void redrawAfterResize(); // the plot area resized, the end of a move of Splitter3
    void splitReadoutStrip(); // Panel3 resized: Panel4 takes half its width

    void buildWindow();
    QSplitter *buildPlotArea(QWidget *parent);
    void buildMenus();
    void addMenuItems(QMenu *menu, std::span<const MenuItem> items);
    void buildToolBar();
    QWidget *buildInputRow();
    QWidget *buildBottomPanel();
    QWidget *buildReadoutStrip(QWidget *parent);
    QWidget *buildRangeBox();
    QWidget *buildListBox();
    void setUpKeyboard();
    using ListChange = void (FunctionListModel::*)(const std::function<void()> &);
    void changeList(ListChange change, const std::function<void()> &operation);
    void followViewSelection();
    void syncViewSelection();
    ActEdit *makeRangeField(QWidget *parent, const char *name, const char *text, const char *hint,
        const char *accessibleName);
    QToolButton *makeToolButton(const ToolItem &item);
    ColorButton *makeColorButton(const ToolItem &item);

    char m_decimalSeparator;
    bool m_shown = false;
    bool m_listChanging = false;
    FunctionList m_list;
    PlotContents m_contents;

    ActEdit *Fed = nullptr;
    ActEdit *re1 = nullptr;
    ActEdit *re2 = nullptr;
    ActEdit *re3 = nullptr;
    ActEdit *re4 = nullptr;
    ColorButton *cl = nullptr;
    ColorButton *cb = nullptr;
    PlotImage *Im = nullptr;
    QSplitter *Splitter3 = nullptr;
    ReadoutStrip *Panel3 = nullptr;
    QWidget *Panel4 = nullptr;
    QLabel *Lx = nullptr;
    QLabel *Ly = nullptr;
    QTreeView *Box = nullptr;
    FunctionListModel *m_model = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QToolBar *ToolBar2 = nullptr;
    QAction *N7 = nullptr;
    QAction *N12 = nullptr;
    QAction *N13 = nullptr;
    QAction *N14 = nullptr;
    QAction *N16 = nullptr;
    QAction *N18 = nullptr;

    std::unique_ptr<Raster> m_raster;
    std::unique_ptr<View> m_view;
    QtMessageBox m_qtMessages;
    QtCaptionInput m_qtCaption;
    QtColorDialog m_qtColor;
    QtFileDialogs m_qtFiles;
    QtLoadProgress m_qtProgress;
    QtSaveProgress m_qtSaveProgress;
    GraphDialogs m_dialogs;
};
