#pragma once

// The sheet's text buffer over its QTextEdit, and the answer label over its QLabel. Positions
// of the buffer count code points, one per line break (see sheetio.h); the conversion from
// Qt's UTF-16 positions happens here.

#include "calculator/sheetio.h"

#include <QString>

class QLabel;
class QTextEdit;

class SheetEditBuffer : public SheetBuffer
{
public:
    explicit SheetEditBuffer(QTextEdit *edit);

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

// The label's accessible name carries the answer ("답: 3"); every answer shown, the same
// as before included, is announced to a screen reader as a change of that name.
class AnswerLabel : public AnswerDisplay
{
public:
    explicit AnswerLabel(QLabel *label);
    std::string text() const override;
    void setText(std::string_view text) override;

    static QString accessibleName(const QString &answer);

private:
    QLabel *m_label;
};
