#pragma once

// What the calculation sheet's logic needs of its window: the text control and the answer
// label (the clipboard is ports/clipboard.h). The Qt window hands in adapters over its widgets
// (calculator/widgets/qtsheetio.h); tests hand in in-memory fakes.
//
// Texts are UTF-8. Positions count characters (Unicode code points): a caret index runs
// through the whole text with one position for every line break, so the index just before a
// line's start is the end of the line above.

#include <string>
#include <string_view>

class SheetBuffer
{
public:
    virtual ~SheetBuffer() = default;

    virtual int lineCount() const = 0;
    // Line i (0-based); an empty text for an index that names no line.
    virtual std::string line(int i) const = 0;
    // Replaces line i as a whole; line breaks in text become line breaks of the sheet. The
    // caret then stands at the end of the replaced text.
    virtual void replaceLine(int i, std::string_view text) = 0;
    // Inserts a new line before line i; i == lineCount() appends one after the last line.
    virtual void insertLine(int i, std::string_view text) = 0;
    // Removes the whole text.
    virtual void clear() = 0;

    // The caret as a character index (the start of the selection when text is selected).
    virtual int caretIndex() const = 0;
    // The 0-based line that holds character index.
    virtual int lineFromIndex(int index) const = 0;
    // The character index at which line starts.
    virtual int lineStart(int line) const = 0;
    // Puts the caret at index with nothing selected; an index before the text means its start.
    virtual void setCaret(int index) = 0;
    virtual void setFocus() = 0;
};

// Whether a new answer is told to a screen reader at once: Enter's answer is, while the answer of
// a Space typed between the terms of an expression is only shown, so that speech does not
// interrupt the typing ("2 + 3 * 4" would otherwise speak "답 5, 식 오류" halfway).
enum class AnswerSpeech { Spoken, Quiet };

// The answer display: the answer text, marked when the line that gave it set the engine's error
// mark (TExprCalc::Valid() false: 1/0 answers 1). The text is the answer either way; only how it
// is shown and spoken differs.
class AnswerDisplay
{
public:
    virtual ~AnswerDisplay() = default;
    virtual std::string text() const = 0;
    virtual void setAnswer(std::string_view text, bool errorMarked, AnswerSpeech speech) = 0;
};
