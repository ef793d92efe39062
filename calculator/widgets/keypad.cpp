// The calculator page's 37 keys: 18 function keys on the left, 19 keypad keys on the right.
// Almost every key types its text at the sheet's caret; B, C and Enter act instead.

#include "calculator/widgets/tcalc.h"
#include "ports/widgets/fonts.h"

#include <QPushButton>

namespace {

enum class KeySize { Function, Pad, Enter };
enum class CaptionFont { Plain, Large, Minus, Paren };

struct Key
{
    const char *caption;
    const char *name;
    const char *accessibleName;
    void (TCalc::*handler)();
    int left;
    int top;
    KeySize size;
    CaptionFont font;
};

constexpr KeySize F = KeySize::Function;
constexpr KeySize P = KeySize::Pad;
constexpr CaptionFont Plain = CaptionFont::Plain;

// The control and handler names do not always follow the captions; this table binds them.
const Key keys[] = {
    {"sin", "btnSin", "sin", &TCalc::btnSinClick, 6, 131, F, Plain},
    {"cos", "btnCos", "cos", &TCalc::btnCosClick, 38, 131, F, Plain},
    {"tan", "btnTan", "tan", &TCalc::btnTanClick, 70, 131, F, Plain},
    {"cot", "btnCot", "cotangent", &TCalc::btnCotClick, 102, 131, F, Plain},
    {"asin", "btnAsin", "arcsine", &TCalc::btnAsinClick, 6, 150, F, Plain},
    {"acos", "btnAcos", "arccosine", &TCalc::btnAcosClick, 38, 150, F, Plain},
    {"atan", "btnAtan", "arctangent", &TCalc::btnAtanClick, 70, 150, F, Plain},
    {"exp", "btnExp", "exp", &TCalc::btnExpClick, 102, 150, F, Plain},
    {"ln", "btnLn", "natural logarithm", &TCalc::btnLnClick, 6, 169, F, Plain},
    {"log", "btnLog", "base-10 logarithm", &TCalc::log10Click, 38, 169, F, Plain},
    {"log2", "btnLog2", "base-2 logarithm", &TCalc::btnLog2Click, 70, 169, F, Plain},
    {"abs", "btnAbs", "absolute value", &TCalc::btnabsClick, 102, 169, F, Plain},
    {"\u221a", "btnSqrt", "square root", &TCalc::btnSqrtClick, 6, 188, F, Plain},
    {"sqr", "btnSqr", "square", &TCalc::btnSqrClick, 38, 188, F, Plain},
    {"pi", "btnPi", "pi", &TCalc::btnPiClick, 70, 188, F, Plain},
    {"Rad", "btnRad", "degrees to radians", &TCalc::btnEClick, 102, 188, F, Plain},
    {"(", "ActiveBitBtn17", "open parenthesis", &TCalc::ActiveBitBtn32Click, 70, 207, F,
        CaptionFont::Paren},
    {")", "ActiveBitBtn16", "close parenthesis", &TCalc::ActiveBitBtn33Click, 102, 207, F,
        CaptionFont::Paren},
    {"^", "ActiveBitBtn19", "power", &TCalc::ActiveBitBtn1Click, 142, 131, P, Plain},
    {"/", "ActiveBitBtn22", "divide", &TCalc::btnDivideClick, 171, 131, P, Plain},
    {"*", "ActiveBitBtn20", "multiply", &TCalc::btnMultiplyClick, 200, 131, P, CaptionFont::Large},
    {"-", "ActiveBitBtn21", "minus", &TCalc::btnMinusClick, 229, 131, P, CaptionFont::Minus},
    {"7", "ActiveBitBtn23", "7", &TCalc::btn7Click, 142, 153, P, Plain},
    {"8", "ActiveBitBtn24", "8", &TCalc::btn8Click, 171, 153, P, Plain},
    {"9", "ActiveBitBtn25", "9", &TCalc::btn9Click, 200, 153, P, Plain},
    {"+", "ActiveBitBtn26", "plus", &TCalc::btnPlusClick, 229, 153, P, CaptionFont::Large},
    {"4", "ActiveBitBtn27", "4", &TCalc::btn4Click, 142, 175, P, Plain},
    {"5", "ActiveBitBtn28", "5", &TCalc::btn5Click, 171, 175, P, Plain},
    {"6", "ActiveBitBtn29", "6", &TCalc::btn6Click, 200, 175, P, Plain},
    {"B", "ActiveBitBtn30", "Back", &TCalc::btnBackClick, 229, 175, P, Plain},
    {"1", "ActiveBitBtn31", "1", &TCalc::btn1Click, 142, 197, P, Plain},
    {"2", "ActiveBitBtn32", "2", &TCalc::btn2Click, 171, 197, P, Plain},
    {"3", "ActiveBitBtn33", "3", &TCalc::btn3Click, 200, 197, P, Plain},
    {"C", "ActiveBitBtn34", "Clear", &TCalc::btnCleanClick, 229, 197, P, Plain},
    {"0", "ActiveBitBtn35", "0", &TCalc::btn0Click, 142, 219, P, Plain},
    {".", "ActiveBitBtn36", "decimal point", &TCalc::ActiveBitBtn18Click, 171, 219, P, Plain},
    {"Enter", "ActiveBitBtn37", "Enter", &TCalc::btnEnterClick, 200, 219, KeySize::Enter, Plain},
};

QSize keySize(KeySize size)
{
    switch (size) {
    case KeySize::Function:
        return {32, 18};
    case KeySize::Pad:
        return {27, 21};
    case KeySize::Enter:
        break;
    }
    return {56, 21};
}

QFont captionFont(CaptionFont font)
{
    switch (font) {
    case CaptionFont::Plain:
        break;
    case CaptionFont::Large:
        return fonts::msSansSerif(13);
    case CaptionFont::Minus:
        return fonts::msSansSerif(16);
    case CaptionFont::Paren:
        return fonts::gulim(13, true);
    }
    return fonts::msSansSerif(11);
}

} // namespace

void TCalc::createKeys()
{
    for (const Key &key : keys) {
        auto *button = new QPushButton(QString::fromUtf8(key.caption), TabSheet7);
        button->setObjectName(QString::fromLatin1(key.name));
        button->setAccessibleName(QString::fromLatin1(key.accessibleName));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(captionFont(key.font));
        button->setGeometry(QRect(QPoint(key.left, key.top), keySize(key.size)));
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(palette);
        connect(button, &QPushButton::clicked, this, key.handler);
    }
}

void TCalc::btnSinClick()
{
    m_sheet->Btn("sin(");
}
void TCalc::btnCosClick()
{
    m_sheet->Btn("cos(");
}
void TCalc::btnTanClick()
{
    m_sheet->Btn("tan(");
}
void TCalc::btnCotClick()
{
    m_sheet->Btn("cotan(");
}
void TCalc::btnAsinClick()
{
    m_sheet->Btn("arcsin(");
}
void TCalc::btnAcosClick()
{
    m_sheet->Btn("arccos(");
}
void TCalc::btnAtanClick()
{
    m_sheet->Btn("arctan(");
}
void TCalc::btnExpClick()
{
    m_sheet->Btn("exp(");
}
void TCalc::btnLnClick()
{
    m_sheet->Btn("ln(");
}
void TCalc::log10Click()
{
    m_sheet->Btn("log(");
}
void TCalc::btnLog2Click()
{
    m_sheet->Btn("log2(");
}
void TCalc::btnabsClick()
{
    m_sheet->Btn("abs(");
}
void TCalc::btnSqrtClick()
{
    m_sheet->Btn("sqrt(");
}
void TCalc::btnSqrClick()
{
    m_sheet->Btn("sqr(");
}
void TCalc::btnPiClick()
{
    m_sheet->Btn("pi");
}
void TCalc::btnEClick()
{
    m_sheet->Btn("Rad(");
}
void TCalc::ActiveBitBtn32Click()
{
    m_sheet->Btn("(");
}
void TCalc::ActiveBitBtn33Click()
{
    m_sheet->Btn(")");
}
void TCalc::ActiveBitBtn1Click()
{
    m_sheet->Btn("^");
}
void TCalc::btnDivideClick()
{
    m_sheet->Btn("/");
}
void TCalc::btnMultiplyClick()
{
    m_sheet->Btn("*");
}
void TCalc::btnMinusClick()
{
    m_sheet->Btn("-");
}
void TCalc::btnPlusClick()
{
    m_sheet->Btn("+");
}
void TCalc::btn0Click()
{
    m_sheet->Btn("0");
}
void TCalc::btn1Click()
{
    m_sheet->Btn("1");
}
void TCalc::btn2Click()
{
    m_sheet->Btn("2");
}
void TCalc::btn3Click()
{
    m_sheet->Btn("3");
}
void TCalc::btn4Click()
{
    m_sheet->Btn("4");
}
void TCalc::btn5Click()
{
    m_sheet->Btn("5");
}
void TCalc::btn6Click()
{
    m_sheet->Btn("6");
}
void TCalc::btn7Click()
{
    m_sheet->Btn("7");
}
void TCalc::btn8Click()
{
    m_sheet->Btn("8");
}
void TCalc::btn9Click()
{
    m_sheet->Btn("9");
}
void TCalc::ActiveBitBtn18Click()
{
    m_sheet->Btn(".");
}
void TCalc::btnBackClick()
{
    m_sheet->Back();
}
void TCalc::btnCleanClick()
{
    m_sheet->Clear();
}
void TCalc::btnEnterClick()
{
    m_sheet->btnEnterClick();
}
