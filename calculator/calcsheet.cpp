#include "calculator/calcsheet.h"

#include "engine/expr.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

namespace {

// The sheet's split state: module-level, as every key release and key click shares it.
std::int32_t CurLine = 0;
std::int32_t CurCol = 0;
std::string LineText;
std::int32_t LineLen = 0;
std::string LeftPart;
std::string RightPart;

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Number of code points in a UTF-8 text.
std::int32_t charCount(std::string_view text)
{
    std::int32_t n = 0;
    for (char c : text)
        n += isContinuationByte(c) ? 0 : 1;
    return n;
}

// Byte offset of the code point with 0-based number chars; the text's size when past its end.
std::size_t byteOffset(std::string_view text, std::int32_t chars)
{
    if (chars <= 0)
        return 0;
    std::int32_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i]) && seen++ == chars)
            return i;
    }
    return text.size();
}

} // namespace

SplitState splitState()
{
    return {CurLine, CurCol, LineText, LineLen, LeftPart, RightPart};
}

void resetSplitState()
{
    CurLine = 0;
    CurCol = 0;
    LineText.clear();
    LineLen = 0;
    LeftPart.clear();
    RightPart.clear();
}

CalcSheet::CalcSheet(SheetBuffer &memo, Clipboard &clipboard, AnswerDisplay &label,
    TExprCalc &xCalc, char decimalSeparator)
    : m_memo(memo)
    , m_clipboard(clipboard)
    , m_label(label)
    , m_xCalc(xCalc)
    , m_decimalSeparator(decimalSeparator)
{ }

void CalcSheet::GetLineCol(std::int32_t &line, std::int32_t &col) const
{
    const int p = m_memo.caretIndex();
    const int i = m_memo.lineFromIndex(p);
    const int s = m_memo.lineStart(i);
    line = i + 1;
    col = p - s + 1;
}

void CalcSheet::SetLineCol(std::int32_t line, std::int32_t col)
{
    m_memo.setCaret(m_memo.lineStart(line - 1) + col - 1);
}

void CalcSheet::ReadSplit()
{
    GetLineCol(CurLine, CurCol);
    LineText = m_memo.line(CurLine - 1);
    LineLen = charCount(LineText);
    const std::size_t split = byteOffset(LineText, CurCol - 1);
    LeftPart = LineText.substr(0, split);
    RightPart = LineText.substr(split);
}

void CalcSheet::Btn(std::string_view text)
{
    ReadSplit();
    std::string newLine = LeftPart;
    newLine += text;
    newLine += RightPart;
    m_memo.replaceLine(CurLine - 1, newLine);
    m_memo.setFocus();
}

void CalcSheet::showAnswer()
{
    m_label.setText(rt::formatGeneral(m_xCalc.Answer(), m_decimalSeparator));
}

void CalcSheet::btnEnterClick()
{
    GetLineCol(CurLine, CurCol);
    const std::string e = rt::trim(m_memo.line(CurLine - 1));
    if (!e.empty()) {
        m_xCalc.SetExpr(e);
        showAnswer();
        m_memo.insertLine(CurLine, " ");
        CurLine += 1;
        CurCol = 2;
        SetLineCol(CurLine, CurCol);
    }
    m_memo.setFocus();
    m_clipboard.setText(m_label.text());
}

void CalcSheet::SpaceEvaluate()
{
    if (CurLine < 1 || CurLine > m_memo.lineCount())
        return;
    const std::string t = m_memo.line(CurLine - 1);
    if (t.empty())
        return;
    m_xCalc.SetExpr(t);
    showAnswer();
    m_clipboard.setText(m_label.text());
}

void CalcSheet::Paste()
{
    Btn(m_clipboard.text());
}

void CalcSheet::Back()
{
    ReadSplit();
    std::string newLine = LeftPart.substr(0, byteOffset(LeftPart, charCount(LeftPart) - 1));
    newLine += RightPart;
    m_memo.replaceLine(CurLine - 1, newLine);
    m_memo.setFocus();
    SetLineCol(CurLine, CurCol - 1);
}

void CalcSheet::Clear()
{
    m_memo.clear();
    m_memo.setFocus();
    m_label.setText("");
}
