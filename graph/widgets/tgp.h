#pragma once

// TGp: the graph window "Graph View". It plots the function typed into Fed over the four
// range fields, reads out x and f(x) under the mouse, and keeps the function list Box with its
// file commands. The window only wires widgets to the plot and list logic in graph/; every
// handler below is named after its control and event and lets the logic's errors
// (BriselError subclasses) escape to the application's error handler.
//
// Closing the window hides it; the list, the fields, the colours and the options survive.
// Every showing clears the plot and draws the function again.

#include "engine/expr.h"
#include "graph/functionlist.h"
#include "graph/widgets/qtdialogs.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class ActEdit;
class ColorButton;
class FunctionListModel;
class PlotImage;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolButton;
class QTreeView;
class ResizePanel;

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
    void ToolButton12Click(); // draw over the present picture
    void ToolButton7Click(); // clear without drawing
    void ToolButton5Click(); // draw the checked entries
    void ToolButton3Click(); // add Fed to the list
    void ToolButton4Click(); // delete the selected entry
    void ToolButton6Click(); // send the selected entry to Fed and cl
    void ToolButton1Click(); // load a list file
    void ToolButton2Click(); // save the list
    void ToolButton14Click(); // delete all entries without asking
    void N5Click(); // close (hide)
    void N8Click(); // delete all entries after confirmation
    void N13Click(); // precise drawing
    void N14Click(); // standard drawing
    void N16Click(); // show the drawing process
    void N18Click(); // hints on or off
    void N19Click(); // new colour for the selected entry
    void N20Click(); // new caption for the selected entry
    void BoxClick();
    void BoxDblClick();
    void FedKeyUp(); // Enter released in Fed: draw over the present picture
    void re2KeyUp(); // Enter released in a range field (all four share it): clear and draw
    void re2Exit(); // a range field (all four share it) lost the focus: clear and draw
    void ImMouseMove(int X);
    void FormResize();
    void FormShow();
    void Panel3Resize();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class View;
    class Raster;

    void buildWindow();
    void buildMenus();
    void buildToolBar();
    QWidget *buildInputRow();
    QWidget *buildBottomPanel();
    QWidget *buildRangeBox();
    QWidget *buildListBox();
    void applyHints();
    using ListChange = void (FunctionListModel::*)(const std::function<void()> &);
    void changeList(ListChange change, const std::function<void()> &operation);
    void BoxSelectionChanged();
    void syncViewSelection();
    ActEdit *makeRangeField(QWidget *parent, const char *name, const char *text, const char *hint);
    QToolButton *makeToolButton(const char *name, const char *icon, const char *hint);

    char m_decimalSeparator;
    bool m_shown = false;
    bool m_listChanging = false;
    FunctionList m_list;

    ActEdit *Fed = nullptr;
    ActEdit *re1 = nullptr;
    ActEdit *re2 = nullptr;
    ActEdit *re3 = nullptr;
    ActEdit *re4 = nullptr;
    ColorButton *cl = nullptr;
    ColorButton *cb = nullptr;
    PlotImage *Im = nullptr;
    QSplitter *Splitter3 = nullptr;
    ResizePanel *Panel3 = nullptr;
    QWidget *Panel4 = nullptr;
    QLabel *Lx = nullptr;
    QLabel *Ly = nullptr;
    QTreeView *Box = nullptr;
    FunctionListModel *m_model = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *N13 = nullptr;
    QAction *N14 = nullptr;
    QAction *N16 = nullptr;
    QAction *N18 = nullptr;

    std::unique_ptr<Raster> m_raster;
    std::unique_ptr<View> m_view;
    QtConfirmPrompt m_qtConfirm;
    QtCaptionInput m_qtCaption;
    QtColorDialog m_qtColor;
    QtFileDialogs m_qtFiles;
    GraphDialogs m_dialogs;
};
