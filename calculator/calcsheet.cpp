#include "calculator/calcsheet.h"

#include "engine/expr.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

namespace {

// The program's one split state (see SplitState).
SplitState state;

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
    return state;
}

void resetSplitState()
{
    state = SplitState {};
}

CalcSheet::CalcSheet(SheetBuffer &memo, Clipboard &clipboard, AnswerDisplay &label,
    TExprCalc &xCalc, char decimalSeparator)
    : m_memo(memo)
    , m_clipboard(clipboard)
    , m_label(label)
    , m_xCalc(xCalc)
    , m_decimalSeparator(decimalSeparator)
{ }

void CalcSheet::readCaret(std::int32_t &line, std::int32_t &column) const
{
    const int p = m_memo.caretIndex();
    const int i = m_memo.lineFromIndex(p);
    const int s = m_memo.lineStart(i);
    line = i + 1;
    column = p - s + 1;
}

void CalcSheet::putCaret(std::int32_t line, std::int32_t column)
{
    m_memo.setCaret(m_memo.lineStart(line - 1) + column - 1);
}

void CalcSheet::readSplit()
{
    readCaret(state.line, state.column);
    state.lineText = m_memo.line(state.line - 1);
    state.lineLength = charCount(state.lineText);
    const std::size_t split = byteOffset(state.lineText, state.column - 1);
    state.leftPart = state.lineText.substr(0, split);
    state.rightPart = state.lineText.substr(split);
}

void CalcSheet::insertAtCaret(std::string_view text)
{
    readSplit();
    std::string newLine = state.leftPart;
    newLine += text;
    newLine += state.rightPart;
    m_memo.replaceLine(state.line - 1, newLine);
    m_memo.setFocus();
}

void CalcSheet::showAnswer()
{
    m_label.setText(rt::formatGeneral(m_xCalc.Answer(), m_decimalSeparator));
}

void CalcSheet::enter()
{
    readCaret(state.line, state.column);
    const std::string e = rt::trim(m_memo.line(state.line - 1));
    if (!e.empty()) {
        m_xCalc.SetExpr(e);
        showAnswer();
        m_memo.insertLine(state.line, " ");
        state.line += 1;
        state.column = 2;
        putCaret(state.line, state.column);
    }
    m_memo.setFocus();
    m_clipboard.setText(m_label.text());
}

void CalcSheet::evaluateLastLine()
{
    if (state.line < 1 || state.line > m_memo.lineCount())
        return;
    const std::string t = m_memo.line(state.line - 1);
    if (t.empty())
        return;
    m_xCalc.SetExpr(t);
    showAnswer();
    m_clipboard.setText(m_label.text());
}

void CalcSheet::pasteAtCaret()
{
    insertAtCaret(m_clipboard.text());
}

void CalcSheet::deleteBeforeCaret()
{
    readSplit();
    std::string newLine
        = state.leftPart.substr(0, byteOffset(state.leftPart, charCount(state.leftPart) - 1));
    newLine += state.rightPart;
    m_memo.replaceLine(state.line - 1, newLine);
    m_memo.setFocus();
    putCaret(state.line, state.column - 1);
}

void CalcSheet::clear()
{
    m_memo.clear();
    m_memo.setFocus();
    m_label.setText("");
}
