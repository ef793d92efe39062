#pragma once

// In-memory stand-ins for the sheet's text control, clipboard and answer label. FakeSheet
// keeps its lines as UTF-8 texts and counts positions in code points, one per line break,
// as the sheet's interface asks.

#include "calculator/sheetio.h"
#include "ports/clipboard.h"

#include <string>
#include <vector>

class FakeSheet : public SheetBuffer
{
public:
    // The lines of text (an empty sheet holds one empty line); the caret at index caret.
    explicit FakeSheet(std::vector<std::string> lines = {""}, int caret = 0);

    std::vector<std::string> lines;
    int caret = 0;
    int focusCalls = 0;

    int lineCount() const override { return static_cast<int>(lines.size()); }
    std::string line(int i) const override;
    void replaceLine(int i, std::string_view text) override;
    void insertLine(int i, std::string_view text) override;
    void clear() override;
    int caretIndex() const override { return caret; }
    int lineFromIndex(int index) const override;
    int lineStart(int line) const override;
    void setCaret(int index) override;
    void setFocus() override { ++focusCalls; }

    // Caret on 0-based line at 0-based column.
    void putCaret(int line, int column) { caret = lineStart(line) + column; }
    // The end of the whole text.
    int endIndex() const;
};

class FakeLabel : public AnswerDisplay
{
public:
    std::string content;
    bool errorMarked = false;
    AnswerSpeech speech = AnswerSpeech::Quiet;
    std::string text() const override { return content; }
    void setAnswer(std::string_view text, bool marked, AnswerSpeech told) override
    {
        content = text;
        errorMarked = marked;
        speech = told;
    }
};
