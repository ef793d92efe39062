#pragma once

// The calculation sheet's logic: the split state of the line being edited, and the operations
// that the sheet's keys, the keypad and a double-click run on it.
//
// The split state is process-wide (one sheet per program), held in calcsheet.cpp and changed
// only by the operations below. CurLine and CurCol are 1-based; CurLine 0 names no line
// (before the first reading). Columns and lengths count characters (code points).

#include "calculator/sheetio.h"

#include <cstdint>
#include <string>
#include <string_view>

class TExprCalc;

struct SplitState
{
    std::int32_t CurLine = 0;
    std::int32_t CurCol = 0;
    std::string LineText;
    std::int32_t LineLen = 0;
    std::string LeftPart;
    std::string RightPart;
};

// A copy of the split state as it stands.
SplitState splitState();
// Back to the start-up state: zeros and empty texts. For tests.
void resetSplitState();

// Binds the sheet's operations to its text control, clipboard, answer label and expression
// component. The engine's arithmetic errors (EInvalidOp, EOverflow, ...) leave the evaluating
// operations unhandled, with the sheet, label, clipboard and caret as they were.
class CalcSheet
{
public:
    CalcSheet(SheetBuffer &memo, Clipboard &clipboard, AnswerDisplay &label, TExprCalc &xCalc,
        char decimalSeparator);

    // Takes the split state afresh from the caret.
    void ReadSplit();
    // Inserts text at the caret by rewriting the caret's line; the caret ends at its end.
    void Btn(std::string_view text);
    // Enter: evaluates the caret's line (trimmed), shows the answer, opens a line holding one
    // space below and puts the caret after that space; copies the answer text to the clipboard.
    void btnEnterClick();
    // Space: evaluates line CurLine of the last reading, untrimmed, without touching the sheet.
    void SpaceEvaluate();
    // Double-click: inserts the clipboard's text at the caret.
    void Paste();
    // Deletes the character before the caret; at a line's start only moves the caret back.
    void Back();
    // Empties the sheet and the answer label.
    void Clear();

    // The caret's 1-based line and column.
    void GetLineCol(std::int32_t &line, std::int32_t &col) const;
    void SetLineCol(std::int32_t line, std::int32_t col);

private:
    void showAnswer();

    SheetBuffer &m_memo;
    Clipboard &m_clipboard;
    AnswerDisplay &m_label;
    TExprCalc &m_xCalc;
    char m_decimalSeparator;
};
