#pragma once

// The main window: three pages (calculator, unit converter, help). The calculator page holds
// the calculation sheet Memo1, the answer display Label1, the keypad, the graph button, the
// hint switch and the alignment buttons. The sheet's logic is CalcSheet; this class only
// wires widgets to it. Errors of the handlers are left to the application's error box.

#include "calculator/calcsheet.h"
#include "calculator/widgets/qtsheetio.h"
#include "engine/expr.h"

#include <QPointer>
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
    // decimalSeparator: the locale's, for the answer text (',' or '.').
    explicit TCalc(char decimalSeparator, QWidget *parent = nullptr);
    ~TCalc() override;

    // Puts the unit converter's page into TabSheet1.
    void setConverterPage(QWidget *page);
    // The graph button creates its window through factory on the first click; the window
    // is then owned by this window and deleted with it.
    void setGraphWindowFactory(std::function<QWidget *()> factory);

    // The home page the help page's link leads to.
    static const char *const HomePageUrl;
    // The sheet's hint, shown while the hint switch is on.
    static QString sheetHint();

    void FormCreate();
    void rd1Click();
    void rd2Click();
    void CheckBox1Click();
    void SpeedButton5Click();
    void Memo1KeyUp(int key);
    void Memo1DblClick();

    // The keys (handler names as the keys are wired, see keypad.cpp).
    void btnSinClick();
    void btnCosClick();
    void btnTanClick();
    void btnCotClick();
    void btnAsinClick();
    void btnAcosClick();
    void btnAtanClick();
    void btnExpClick();
    void btnLnClick();
    void log10Click();
    void btnLog2Click();
    void btnabsClick();
    void btnSqrtClick();
    void btnSqrClick();
    void btnPiClick();
    void btnEClick();
    void ActiveBitBtn32Click();
    void ActiveBitBtn33Click();
    void ActiveBitBtn1Click();
    void btnDivideClick();
    void btnMultiplyClick();
    void btnMinusClick();
    void btnPlusClick();
    void btn0Click();
    void btn1Click();
    void btn2Click();
    void btn3Click();
    void btn4Click();
    void btn5Click();
    void btn6Click();
    void btn7Click();
    void btn8Click();
    void btn9Click();
    void ActiveBitBtn18Click();
    void btnBackClick();
    void btnCleanClick();
    void btnEnterClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPages();
    void createCalculatorPage();
    void createKeys();
    void createHelpPage();
    void centreOnScreen();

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
    SystemClipboard m_clipboard;
    std::unique_ptr<CalcSheet> m_sheet;
    std::function<QWidget *()> m_graphFactory;
    QPointer<QWidget> m_graphWindow;
};
