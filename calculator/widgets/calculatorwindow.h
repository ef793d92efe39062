#pragma once

// The main window: three pages (calculator, unit converter, help). The calculator page holds
// the calculation sheet Memo1, the answer display Label1, the keypad, the graph button, the
// hint switch and the alignment buttons. The sheet's logic is CalcSheet; this class only
// wires widgets to it. Where Qt calls in, errors of the logic go to the application's error
// handler (guarded(), ports/widgets/application.h).
//
// The sheet has the keyboard focus when the window first shows; Ctrl+G opens the graph window
// from anywhere in the window. Tab visits the sheet, the answer display (read-only), the hint
// switch, the alignment buttons, the page tabs and then the controls of the page shown. Every
// control a screen reader can reach has a Korean accessible name; the answer display is named
// after the answer it shows, and each answer is spoken as it comes (see AnswerLabel).

#include "calculator/calcsheet.h"
#include "calculator/widgets/qtsheetio.h"
#include "engine/expr.h"
#include "ports/widgets/windowports.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QTabWidget;
class SheetEdit;

class CalculatorWindow : public QWidget
{
    Q_OBJECT

public:
    // Makes the graph window: called once, on the first click of the graph button.
    using GraphWindowFactory = std::function<std::unique_ptr<QWidget>()>;
    // Makes the unit converter's page: called once, when its tab is first shown.
    using ConverterPageFactory = std::function<std::unique_ptr<QWidget>()>;

    // ports: the answer's decimal separator, and the clipboard the answers go to.
    explicit CalculatorWindow(const DesktopPorts &ports = {}, QWidget *parent = nullptr);
    ~CalculatorWindow() override;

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

    // The help section on the graph window.
    static constexpr char graphHelpAnchor[] = "graph";
    // Shows the help page at the section of anchor, with the window in front and the caret on
    // the section's heading.
    void showHelpAt(const QString &anchor);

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

    QTabWidget *m_pages = nullptr; // PageControl1
    QWidget *m_calculatorPage = nullptr; // TabSheet7
    QWidget *m_converterTab = nullptr; // TabSheet1
    QWidget *m_helpTab = nullptr; // TabSheet2
    SheetEdit *m_sheetEdit = nullptr; // Memo1
    QLabel *m_answerCaption = nullptr; // Label6
    QFrame *m_answerPanel = nullptr; // Panel1
    QLabel *m_answerLabel = nullptr; // Label1
    QPushButton *m_graphButton = nullptr; // SpeedButton5
    QCheckBox *m_hintSwitch = nullptr; // CheckBox1
    QRadioButton *m_alignLeft = nullptr; // rd1
    QRadioButton *m_alignRight = nullptr; // rd2
    // The help page, built when its tab is first shown: laying out its text costs more than
    // the rest of the window.
    QTextBrowser *m_helpText = nullptr; // Label7
    QLabel *m_manualLink = nullptr; // KURL21

    WindowPorts m_ports;
    TExprCalc m_calc; // xCalc
    std::unique_ptr<SheetEditBuffer> m_sheetBuffer;
    std::unique_ptr<AnswerLabel> m_answerDisplay;
    std::unique_ptr<CalcSheet> m_sheet;
    GraphWindowFactory m_graphFactory;
    ConverterPageFactory m_converterFactory;
    QWidget *m_converterPage = nullptr; // owned by TabSheet1 once built
    // The graph window, made on the first demand (graph button or Ctrl+G). Its one owner is this
    // window, so it is destroyed with the main window, whose closing ends the program.
    std::unique_ptr<QWidget> m_graphWindow;
};
