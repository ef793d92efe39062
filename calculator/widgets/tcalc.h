#pragma once

// The main window: three pages (calculator, unit converter, help). The calculator page holds
// the calculation sheet Memo1, the answer display Label1, the keypad, the graph button, the
// hint switch and the alignment buttons. The sheet's logic is CalcSheet; this class only
// wires widgets to it. Where Qt calls in, errors of the logic go to the application's error
// handler (guarded(), ports/widgets/application.h).
//
// The sheet has the keyboard focus when the window first shows; Ctrl+G opens the graph window
// from anywhere in the window. Tab visits the sheet, the hint switch, the alignment buttons,
// the page tabs and then the controls of the page shown. Every control a screen reader can
// reach has a Korean accessible name; the answer display is named after the answer it shows.

#include "calculator/calcsheet.h"
#include "calculator/widgets/qtsheetio.h"
#include "engine/expr.h"
#include "ports/widgets/qtclipboard.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SheetEdit;

class TCalc : public QWidget
{
    Q_OBJECT

public:
    // Makes the graph window: called once, on the first click of the graph button.
    using GraphWindowFactory = std::function<std::unique_ptr<QWidget>()>;
    // Makes the unit converter's page: called once, when its tab is first shown.
    using ConverterPageFactory = std::function<std::unique_ptr<QWidget>()>;

    // decimalSeparator: the locale's, for the answer text (',' or '.').
    explicit TCalc(char decimalSeparator, QWidget *parent = nullptr);
    ~TCalc() override;

    // TabSheet1 stays empty until its tab is shown; the page is built then, so the window
    // starts without the converter's controls.
    void setConverterPageFactory(ConverterPageFactory factory);
    // The converter's page in TabSheet1, built now if it was not yet; null without a factory.
    QWidget *converterPage();
    // Until a factory is set the graph button and Ctrl+G do nothing.
    void setGraphWindowFactory(GraphWindowFactory factory);

    // The manual the help page's link opens: the first README.md found in the installed
    // documentation (PREFIX/share/doc/brisel beside the program's bin/, then /usr/share/doc),
    // else the source tree's of this build; empty when there is none.
    static QString manualPath();
    // The sheet's hint, shown while the hint switch is on.
    static QString sheetHint();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPages();
    void createCalculatorPage();
    void createSheet();
    void createAnswerDisplay();
    void createSwitches();
    void createKeys();
    void createHelpPage();
    void orderTabChain();
    void centreOnScreen();

    void alignSheet(QRadioButton *button, Qt::Alignment alignment);
    void applyHintSwitch();
    void showGraphWindow();
    void sheetKeyReleased(int key);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet7 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    SheetEdit *Memo1 = nullptr;
    QLabel *Label6 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *SpeedButton5 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QRadioButton *rd1 = nullptr;
    QRadioButton *rd2 = nullptr;
    // The help page, built when its tab is first shown: laying out its text costs more than
    // the rest of the window.
    QLabel *Label7 = nullptr;
    QLabel *KURL21 = nullptr;

    TExprCalc xCalc;
    std::unique_ptr<MemoBuffer> m_memoBuffer;
    std::unique_ptr<LabelDisplay> m_labelDisplay;
    QtClipboard m_clipboard;
    std::unique_ptr<CalcSheet> m_sheet;
    GraphWindowFactory m_graphFactory;
    ConverterPageFactory m_converterFactory;
    QWidget *m_converterPage = nullptr; // owned by TabSheet1 once built
    // The graph window, made on the first demand (graph button or Ctrl+G). Its one owner is this
    // window, so it is destroyed with the main window, whose closing ends the program.
    std::unique_ptr<QWidget> m_graphWindow;
};
