// The calculator page's 37 keys: 18 function keys on the left, 19 keypad keys on the right.
// Almost every key types its text at the sheet's caret; B, C and Enter act instead.

#include "calculator/widgets/calculatorwindow.h"
#include "ports/widgets/application.h"
#include "ports/widgets/fonts.h"

#include <QPushButton>

namespace {

enum class KeySize { Function, Pad, Enter };
enum class CaptionFont { Plain, Large, Minus, Paren };

// What a key does: types its text at the caret, or runs one of the sheet's operations.
enum class Does { Type, Back, Clear, Enter };

struct Action
{
    Does does;
    const char *text; // typed, for Does::Type
};

constexpr Action types(const char *text)
{
    return {Does::Type, text};
}

constexpr Action Back {Does::Back, nullptr};
constexpr Action Clear {Does::Clear, nullptr};
constexpr Action Enter {Does::Enter, nullptr};

struct Key
{
    const char *caption;
    const char *name;
    const char *accessibleName; // UTF-8, what a screen reader says for the key
    Action action;
    int left;
    int top;
    KeySize size;
    CaptionFont font;
};

constexpr KeySize F = KeySize::Function;
constexpr KeySize P = KeySize::Pad;
constexpr CaptionFont Plain = CaptionFont::Plain;

// The control names do not always follow the captions ("(" is ActiveBitBtn17, "2" is
// ActiveBitBtn32); this table binds caption, control and what the key inserts or does.
const Key keys[] = {
    // caption, control, accessible name, inserts / does, left, top, size, caption font
    {"sin", "btnSin", "사인", types("sin("), 6, 131, F, Plain},
    {"cos", "btnCos", "코사인", types("cos("), 38, 131, F, Plain},
    {"tan", "btnTan", "탄젠트", types("tan("), 70, 131, F, Plain},
    {"cot", "btnCot", "코탄젠트", types("cotan("), 102, 131, F, Plain},
    {"asin", "btnAsin", "아크사인", types("arcsin("), 6, 150, F, Plain},
    {"acos", "btnAcos", "아크코사인", types("arccos("), 38, 150, F, Plain},
    {"atan", "btnAtan", "아크탄젠트", types("arctan("), 70, 150, F, Plain},
    {"exp", "btnExp", "지수 함수", types("exp("), 102, 150, F, Plain},
    {"ln", "btnLn", "자연로그", types("ln("), 6, 169, F, Plain},
    {"log", "btnLog", "상용로그", types("log("), 38, 169, F, Plain},
    {"log2", "btnLog2", "이진 로그", types("log2("), 70, 169, F, Plain},
    {"abs", "btnAbs", "절댓값", types("abs("), 102, 169, F, Plain},
    {"\u221a", "btnSqrt", "제곱근", types("sqrt("), 6, 188, F, Plain},
    {"sqr", "btnSqr", "제곱", types("sqr("), 38, 188, F, Plain},
    {"pi", "btnPi", "원주율 파이", types("pi"), 70, 188, F, Plain},
    {"Rad", "btnRad", "도를 라디안으로", types("Rad("), 102, 188, F, Plain},
    {"(", "ActiveBitBtn17", "여는 괄호", types("("), 70, 207, F, CaptionFont::Paren},
    {")", "ActiveBitBtn16", "닫는 괄호", types(")"), 102, 207, F, CaptionFont::Paren},
    {"^", "ActiveBitBtn19", "거듭제곱", types("^"), 142, 131, P, Plain},
    {"/", "ActiveBitBtn22", "나누기", types("/"), 171, 131, P, Plain},
    {"*", "ActiveBitBtn20", "곱하기", types("*"), 200, 131, P, CaptionFont::Large},
    {"-", "ActiveBitBtn21", "빼기", types("-"), 229, 131, P, CaptionFont::Minus},
    {"7", "ActiveBitBtn23", "7", types("7"), 142, 153, P, Plain},
    {"8", "ActiveBitBtn24", "8", types("8"), 171, 153, P, Plain},
    {"9", "ActiveBitBtn25", "9", types("9"), 200, 153, P, Plain},
    {"+", "ActiveBitBtn26", "더하기", types("+"), 229, 153, P, CaptionFont::Large},
    {"4", "ActiveBitBtn27", "4", types("4"), 142, 175, P, Plain},
    {"5", "ActiveBitBtn28", "5", types("5"), 171, 175, P, Plain},
    {"6", "ActiveBitBtn29", "6", types("6"), 200, 175, P, Plain},
    {"B", "ActiveBitBtn30", "한 글자 지우기", Back, 229, 175, P, Plain},
    {"1", "ActiveBitBtn31", "1", types("1"), 142, 197, P, Plain},
    {"2", "ActiveBitBtn32", "2", types("2"), 171, 197, P, Plain},
    {"3", "ActiveBitBtn33", "3", types("3"), 200, 197, P, Plain},
    {"C", "ActiveBitBtn34", "모두 지우기", Clear, 229, 197, P, Plain},
    {"0", "ActiveBitBtn35", "0", types("0"), 142, 219, P, Plain},
    {".", "ActiveBitBtn36", "소수점", types("."), 171, 219, P, Plain},
    {"Enter", "ActiveBitBtn37", "계산", Enter, 200, 219, KeySize::Enter, Plain},
};

// The one handler of every key.
void press(CalcSheet &sheet, const Action &action)
{
    switch (action.does) {
    case Does::Type:
        sheet.insertAtCaret(action.text);
        return;
    case Does::Back:
        sheet.deleteBeforeCaret();
        return;
    case Does::Clear:
        sheet.clear();
        return;
    case Does::Enter:
        sheet.enter();
        return;
    }
}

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

void CalculatorWindow::createKeys()
{
    for (const Key &key : keys) {
        auto *button = new QPushButton(QString::fromUtf8(key.caption), m_calculatorPage);
        button->setObjectName(QString::fromLatin1(key.name));
        button->setAccessibleName(QString::fromUtf8(key.accessibleName));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(captionFont(key.font));
        button->setGeometry(QRect(QPoint(key.left, key.top), keySize(key.size)));
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(palette);
        connect(button, &QPushButton::clicked, this,
            [this, action = key.action] { guarded([&] { press(*m_sheet, action); }); });
    }
}
