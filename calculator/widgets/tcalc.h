#pragma once

// The main window: three pages (calculator, unit converter, help). The calculator page holds
// the calculation sheet Memo1, the answer display Label1, the keypad, the graph button, the
// hint switch and the alignment buttons. The sheet's logic is CalcSheet; this class only
// wires widgets to it. Where Qt calls in, errors of the logic go to the application's error
// handler (guarded(), ports/widgets/application.h).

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

    // decimalSeparator: the locale's, for the answer text (',' or '.').
    explicit TCalc(char decimalSeparator, QWidget *parent = nullptr);
    ~TCalc() override;

    // Puts the unit converter's page into TabSheet1.
    void setConverterPage(QWidget *page);
    // Until a factory is set the graph button does nothing.
    void setGraphWindowFactory(GraphWindowFactory factory);

    // The home page the help page's link leads to.
    static const char *const HomePageUrl;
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
    QLabel *Label7 = nullptr;
    QLabel *KURL21 = nullptr;

    TExprCalc xCalc;
    std::unique_ptr<MemoBuffer> m_memoBuffer;
    std::unique_ptr<LabelDisplay> m_labelDisplay;
    QtClipboard m_clipboard;
    std::unique_ptr<CalcSheet> m_sheet;
    GraphWindowFactory m_graphFactory;
    // The graph window, made on the first click of the graph button. Its one owner is this
    // window, so it is destroyed with the main window, whose closing ends the program.
    std::unique_ptr<QWidget> m_graphWindow;
};
