#pragma once

// GraphWindow: the graph window "Graph View". It plots the function typed into the function input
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
// By keyboard: Ctrl+O, Ctrl+S and Ctrl+W open, save and close; Ctrl+Shift+A adds the input to
// the list; Ctrl+T shows the table of values; F10 opens the menu bar; F1 asks for the help; Delete
// and Enter delete and draw the selected entry and Space checks or unchecks the entry it stands on
// while the list has the focus; Tab goes through the input, the plot, the range fields, the list
// and the toolbar. On the focused plot the trace (graph/analysis/tracemodel.h) moves by the arrows,
// ] and [ go to the traced drawing's next and previous point of interest, Up and Down choose the
// traced drawing, Ctrl+C copies the trace's place, H plays the traced drawing as sound (H again or
// Esc stops it) and V and Shift+V make it louder and softer. Every menu item, toolbar button and
// key comes from one table (graphwindowactions.cpp). A screen reader finds every control named in
// Korean, the hints as descriptions, the plot described by what it shows and its keys, and the
// read-out as one text; the trace is spoken as it moves, and a list entry's check box as it
// changes.
//
// The controls keep their designer names as objectNames (Fed, re1 to re4, cl, cb, Im, Box,
// ToolButton1 to ToolButton14, N1 to N20, ...); the comments below name them where a slot or a
// member stands for one.

#include "engine/expr.h"
#include "graph/analysis/tracemodel.h"
#include "graph/analysis/tracesound.h"
#include "graph/list/functionlist.h"
#include "graph/plot/plot.h"
#include "graph/widgets/qtdialogs.h"
#include "ports/widgets/windowports.h"

#include <QMainWindow>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class ActEdit;
class ColorButton;
class FunctionListModel;
class PlotImage;
class QAction;
class QTimer;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeView;
class ReadoutStrip;
class SlicedWorkRunner;
class ValueTableDialog;
struct GraphActionRow;

class GraphWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GraphWindow(const DesktopPorts &ports = {}, QWidget *parent = nullptr);
    ~GraphWindow() override;

    // Replaces the window's own dialogs (not owned); null members keep the platform's.
    void setDialogs(const GraphDialogs &dialogs);

    FunctionList &functionList() { return m_list; }
    // The plot and the state of its last clearing.
    const Plot &plot() const { return *m_plot; }
    // The trace over the plot's picture, its points of interest and the gestures' queue.
    const TraceModel &traceModel() const { return *m_traceModel; }
    // The table of values, once it was first shown; else null.
    ValueTableDialog *valueTableDialog() const { return m_tableDialog; }
    // How long the gestures must pause before the view they ended in is told (400 ms). A test
    // whose presses may come slower than a held key's sets it longer.
    void setSettleInterval(std::chrono::milliseconds interval);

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
    // Mouse movement over Im: x and f(x) of the function input in Lx, Ly and Panel3; nullopt
    // (the labels as they were) when there is nothing to read.
    std::optional<Readout> showReadout(int column);
    void toggleCurrentCheck(); // Space in Box: the check box of the entry the keyboard is on
    void showDefaultRanges(); // "기본 범위", Ctrl+0: -10 to 10 on both axes

    // Gestures on the plot, each ending in new ranges shown with every drawing again (see
    // Plot::showRanges), rounded as a person would type them. They are drawn at the next turn
    // of the event loop, once: gestures that come faster than that only move the ranges that
    // will be shown. None opens an error box: a view that cannot be shown is told in the
    // read-out strip, as a drawing that fails in the new ranges.
    void zoomAtPixel(int steps, int column, int row); // wheel notches at a raster pixel
    void zoomAtTrace(int steps); // + and -: about the trace column's point, or the centre
    void dragPicture(int columns, int rows); // a drag with the left button, on release
    void moveByTenths(int xTenths, int yTenths); // Ctrl and an arrow

    // The trace on the focused plot; each shows the trace's place and tells it.
    void moveTraceBy(int columns); // Left, Right (with Shift by ten)
    void moveTraceToEdge(bool end); // Home, End
    void traceNextPoint(); // ]
    void tracePreviousPoint(); // [
    void tracePreviousDrawing(); // Up
    void traceNextDrawing(); // Down
    void copyTracePlace(); // Ctrl+C on the plot
    void pickCurveAt(int column, int row); // a click on the plot
    void playOrStopSound(); // H
    void stopSound(); // Esc on the plot
    void soundLouder(); // V
    void soundSofter(); // Shift+V
    void showValueTable(); // "함숫값 표", Ctrl+T

signals:
    // F1: the user asks for the help on the graph window, which the main window shows.
    void helpRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class View;
    // Shows what a drawing operation set in the raster and brings the plot's description up
    // to date, also when the operation ends with an error.
    class PictureChange
    {
    public:
        explicit PictureChange(GraphWindow &window)
            : m_window(window)
        { }
        ~PictureChange() { m_window.pictureChanged(); }
        PictureChange(const PictureChange &) = delete;
        PictureChange &operator=(const PictureChange &) = delete;

    private:
        GraphWindow &m_window;
    };
    void pictureChanged();
    void confirmWithInput(const char *what);
    // The plot image's accessible description: what the picture shows, then its keys.
    void updatePictureDescription();

    void connectGestures();
    // Shows the ranges the gestures asked for, with the trace's new reading and a notice of
    // what failed; what the view is comes to a screen reader once it settles.
    void showRequestedRanges();
    // A gesture's ranges are drawn at the next turn of the event loop; one that cannot be
    // shown changes nothing and is told, once, in the read-out strip and to a screen reader.
    void answerGesture(const GestureAnswer &answer);
    void tellSettledView();
    // Views shown one after another faster than they settle leave the range fields to the
    // view they settle in: each field's change is news to a screen reader, and one flooded by
    // the fields' news of twenty quick presses drops the news of the settled view. The plot
    // reads a held text as the field's.
    void holdRangeTexts(bool hold);
    void showHeldRangeTexts();
    // The search for the picture's points of interest, a few milliseconds at a time.
    void searchPoints();
    void showSoundProgress();
    void showTraceMarks();
    // Shows what a move of the trace read in the read-out and tells it; with the option "추적
    // 소리" a move to a place with a value also sounds its tone.
    void showTraceNews(const TraceNews &news, bool moved = true);
    // The mouse's read-out, or a ring's point while the pointer is near one on the focused plot.
    void showPointerReadout(int column, int row);
    void showReadoutTexts(const TraceTexts &texts);
    void connectTrace();
    SoundOutput &soundOutput();
    void tellSoundFailure(const std::string &reason);
    void fillValueTable(const std::optional<Extended> &step);
    void copyValueTable();
    void saveValueTable();

    void redrawAfterResize(); // the plot area resized, the end of a move of Splitter3
    void splitReadoutStrip(); // Panel3 resized: its left half Panel4 takes half its width

    void buildWindow();
    QSplitter *buildPlotArea(QWidget *parent);
    // Every menu item, toolbar button and key of the window (graphwindowactions.cpp).
    static std::span<const GraphActionRow> actionTable();
    void buildActions();
    QAction *makeAction(const GraphActionRow &row);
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
    QToolButton *makeToolButton(const GraphActionRow &row);
    ColorButton *makeColorButton(const GraphActionRow &row);

    WindowPorts m_ports;
    TExprCalc m_calc; // the window's own expression component, xC
    bool m_shown = false;
    bool m_listChanging = false;
    FunctionList m_list;

    ActEdit *m_functionInput = nullptr; // Fed
    ActEdit *m_xMinField = nullptr; // re1
    ActEdit *m_yMaxField = nullptr; // re2
    ActEdit *m_xMaxField = nullptr; // re3
    ActEdit *m_yMinField = nullptr; // re4
    ColorButton *m_graphColorButton = nullptr; // cl
    ColorButton *m_listColorButton = nullptr; // cb
    PlotImage *m_plotImage = nullptr; // Im
    QSplitter *m_plotSplitter = nullptr; // Splitter3
    ReadoutStrip *m_readoutStrip = nullptr; // Panel3
    QWidget *m_readoutLeftHalf = nullptr; // Panel4
    QLabel *m_xReadout = nullptr; // Lx
    QLabel *m_yReadout = nullptr; // Ly
    QTreeView *m_listView = nullptr; // Box
    FunctionListModel *m_model = nullptr;
    QMenu *m_listMenu = nullptr; // PopupMenu1
    QToolBar *m_toolBar = nullptr; // ToolBar2
    QAction *m_preciseAction = nullptr; // N13
    QAction *m_standardAction = nullptr; // N14
    QAction *m_progressAction = nullptr; // N16
    QAction *m_hintsAction = nullptr; // N18
    QAction *m_joinAction = nullptr; // "점 잇기"
    QAction *m_traceSoundAction = nullptr; // "추적 소리"
    QString m_plotKeys; // the plot's keys, for its description

    QTimer *m_rangesTimer = nullptr;
    QTimer *m_settleTimer = nullptr; // runs out once the gestures pause
    SlicedWorkRunner *m_slicedWork = nullptr; // the search, the table and the sound, in slices
    bool m_soundConnected = false;
    bool m_soundFailureTold = false;

    std::unique_ptr<PlotRaster> m_raster;
    std::unique_ptr<View> m_view;
    std::unique_ptr<Plot> m_plot;
    std::unique_ptr<TraceModel> m_traceModel;
    TraceSound m_traceSound;
    ValueTableDialog *m_tableDialog = nullptr;
    QtCaptionInput m_qtCaption;
    QtColorDialog m_qtColor;
    QtFileDialogs m_qtFiles;
    QtLoadProgress m_qtProgress;
    QtSaveProgress m_qtSaveProgress;
    QtTableFileDialog m_qtTableFile;
    QtTableSaveProgress m_qtTableSaveProgress;
    GraphDialogs m_dialogs;
};
