/*
 * Implements the sheet's operations over the text control, clipboard, answer label and engine it
 * is handed, converting the character columns of SheetBuffer into UTF-8 byte offsets wherever it
 * splits a line. Editing operations take a fresh reading of the caret into m_split and then
 * rewrite the caret's whole line. evaluateLastLine reuses the line of the last reading instead.
 * Evaluation runs before any change to the sheet, label or clipboard.
 */
#include "calculator/calcsheet.h"

#include "engine/expr.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

namespace {

bool isContinuationByte(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a code point.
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
    // This also covers -1, which deleteBeforeCaret asks for when the left part is empty.
    if (chars <= 0)
        return 0;
    std::int32_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // seen counts the lead bytes already passed, so the lead byte met when seen equals chars
        // is returned. In "가나" (three bytes each), chars 1 gives 3.
        if (!isContinuationByte(text[i]) && seen++ == chars)
            return i;
    }
    return text.size();
}

} // namespace

CalcSheet::CalcSheet(SheetBuffer &text, Clipboard &clipboard, AnswerDisplay &answer,
    TExprCalc &calc, char decimalSeparator)
    : m_text(text)
    , m_clipboard(clipboard)
    , m_answer(answer)
    , m_calc(calc)
    , m_decimalSeparator(decimalSeparator)
{ }

void CalcSheet::readCaret(std::int32_t &line, std::int32_t &column) const
{
    const int p = m_text.caretIndex();
    const int i = m_text.lineFromIndex(p);
    const int s = m_text.lineStart(i);
    line = i + 1;
    column = p - s + 1;
}

void CalcSheet::putCaret(std::int32_t line, std::int32_t column)
{
    // A column of 0 gives the index just before the line's start, which is the end of the line
    // above. On the first line that index is -1, which setCaret takes as the text's start.
    m_text.setCaret(m_text.lineStart(line - 1) + column - 1);
}

void CalcSheet::readSplit()
{
    readCaret(m_split.line, m_split.column);
    m_split.lineText = m_text.line(m_split.line - 1);
    m_split.lineLength = charCount(m_split.lineText);
    // column is 1-based, so column - 1 characters lie left of the caret.
    const std::size_t split = byteOffset(m_split.lineText, m_split.column - 1);
    m_split.leftPart = m_split.lineText.substr(0, split);
    m_split.rightPart = m_split.lineText.substr(split);
}

void CalcSheet::insertAtCaret(std::string_view text)
{
    readSplit();
    std::string newLine = m_split.leftPart;
    newLine += text;
    newLine += m_split.rightPart;
    m_text.replaceLine(m_split.line - 1, newLine);
    m_text.setFocus();
}

void CalcSheet::showAnswer(AnswerSpeech speech)
{
    m_answer.setAnswer(
        rt::formatGeneral(m_calc.Answer(), m_decimalSeparator), !m_calc.Valid(), speech);
}

void CalcSheet::enter()
{
    // Only line and column are refreshed; leftPart and rightPart keep the last readSplit's values.
    readCaret(m_split.line, m_split.column);
    const std::string e = rt::trim(m_text.line(m_split.line - 1));
    if (!e.empty()) {
        // Evaluation comes before any edit, so an arithmetic exception thrown here leaves the
        // sheet, label and clipboard untouched.
        m_calc.SetExpr(e);
        showAnswer(AnswerSpeech::Spoken);
        m_text.insertLine(m_split.line, " ");
        m_split.line += 1;
        m_split.column = 2;
        putCaret(m_split.line, m_split.column);
    }
    m_text.setFocus();
    // This also runs on a blank line, copying whatever the label already shows.
    m_clipboard.setText(m_answer.text());
}

void CalcSheet::evaluateLastLine()
{
    if (m_split.line < 1 || m_split.line > m_text.lineCount())
        return;
    const std::string t = m_text.line(m_split.line - 1);
    if (t.empty())
        return;
    m_calc.SetExpr(t);
    showAnswer(AnswerSpeech::Quiet);
    m_clipboard.setText(m_answer.text());
}

void CalcSheet::pasteAtCaret()
{
    insertAtCaret(m_clipboard.text());
}

void CalcSheet::deleteBeforeCaret()
{
    readSplit();
    // At a line's start the left part is empty and byteOffset(-1) gives 0, so the line is
    // rewritten unchanged and the caret goes to the end of the line above.
    std::string newLine
        = m_split.leftPart.substr(0, byteOffset(m_split.leftPart, charCount(m_split.leftPart) - 1));
    newLine += m_split.rightPart;
    m_text.replaceLine(m_split.line - 1, newLine);
    m_text.setFocus();
    putCaret(m_split.line, m_split.column - 1);
}

void CalcSheet::clear()
{
    m_text.clear();
    m_text.setFocus();
    m_answer.setAnswer("", false, AnswerSpeech::Quiet);
}
