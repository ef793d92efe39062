#pragma once

// The sheet's outside world on Qt widgets: the text buffer over the sheet's QTextEdit,
// the system clipboard and the answer label. Positions of the buffer count code points, one
// per line break (see sheetio.h); the conversion from Qt's UTF-16 positions happens here.

#include "calculator/sheetio.h"

class QLabel;
class QTextEdit;

class MemoBuffer : public SheetBuffer
{
public:
    explicit MemoBuffer(QTextEdit *edit);

    int lineCount() const override;
    std::string line(int i) const override;
    void replaceLine(int i, std::string_view text) override;
    void insertLine(int i, std::string_view text) override;
    void clear() override;
    int caretIndex() const override;
    int lineFromIndex(int index) const override;
    int lineStart(int line) const override;
    void setCaret(int index) override;
    void setFocus() override;

private:
    QTextEdit *m_edit;
};

class SystemClipboard : public Clipboard
{
public:
    std::string text() const override;
    void setText(std::string_view text) override;
};

class LabelDisplay : public AnswerDisplay
{
public:
    explicit LabelDisplay(QLabel *label);
    std::string text() const override;
    void setText(std::string_view text) override;

private:
    QLabel *m_label;
};
