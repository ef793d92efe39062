#pragma once

// The calculation sheet's logic: the split state of the line being edited, and the operations
// that the sheet's keys, the keypad and a double-click run on it.

#include "calculator/sheetio.h"
#include "ports/clipboard.h"

#include <cstdint>
#include <string>
#include <string_view>

class TExprCalc;

// The split state of the line being edited: the text left and right of the caret as the last
// reading found it. Each sheet keeps its own, changed only by its operations. line and column
// are 1-based; line 0 names no line (before the first reading). Columns and lengths count
// characters (code points).
struct SplitState
{
    std::int32_t line = 0;
    std::int32_t column = 0; // the caret stands before this character of the line
    std::string lineText;
    std::int32_t lineLength = 0;
    std::string leftPart; // the first column - 1 characters of lineText
    std::string rightPart; // the rest of lineText
};

// Binds the sheet's operations to its text control, clipboard, answer label and expression
// component. The engine's arithmetic errors (EInvalidOp, EOverflow, ...) leave the evaluating
// operations unhandled, with the sheet, label, clipboard and caret as they were.
class CalcSheet
{
public:
    CalcSheet(SheetBuffer &text, Clipboard &clipboard, AnswerDisplay &answer, TExprCalc &calc,
        char decimalSeparator);

    // The split state as the last reading left it.
    const SplitState &splitState() const { return m_split; }
    // Takes the split state afresh from the caret.
    void readSplit();
    // Inserts text at the caret by rewriting the caret's line; the caret ends at its end.
    void insertAtCaret(std::string_view text);
    // Evaluates the caret's line (trimmed), shows the answer and tells it to a screen reader,
    // opens a line holding one space below and puts the caret after that space; copies the
    // answer text to the clipboard.
    void enter();
    // Evaluates the line of the last reading, untrimmed, without touching the sheet; shows the
    // answer without telling it and copies it. Does nothing when that line is empty or no
    // longer exists.
    void evaluateLastLine();
    // Inserts the clipboard's text at the caret.
    void pasteAtCaret();
    // Deletes the character before the caret; at a line's start only moves the caret back.
    void deleteBeforeCaret();
    // Empties the sheet and the answer label.
    void clear();

private:
    // The caret's 1-based line and column.
    void readCaret(std::int32_t &line, std::int32_t &column) const;
    void putCaret(std::int32_t line, std::int32_t column);
    void showAnswer(AnswerSpeech speech);

    SheetBuffer &m_text;
    Clipboard &m_clipboard;
    AnswerDisplay &m_answer;
    TExprCalc &m_calc;
    char m_decimalSeparator;
    SplitState m_split;
};
