#pragma once

// The sheet's text buffer over its QTextEdit, and the answer label over its QLabel. Positions
// of the buffer count code points, one per line break (see sheetio.h); the conversion from
// Qt's UTF-16 positions happens here.

#include "calculator/sheetio.h"

#include <QColor>
#include <QString>

class QLabel;
class QTextEdit;
class QWidget;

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

// The answer display over its QLabel: lime, or amber for an answer of a line that set the error
// mark. Its accessible name carries the answer ("답 3", "답 1, 식 오류"). Every spoken answer,
// the same as before included, is also told to a screen reader as news of the sheet, which has
// the focus (ports/widgets/announcements.h), once the sheet's own changes of the key that gave
// it are told; a quiet one only becomes the name.
class AnswerLabel : public AnswerDisplay
{
public:
    AnswerLabel(QLabel *label, QWidget *sheet);
    std::string text() const override;
    void setAnswer(std::string_view text, bool errorMarked, AnswerSpeech speech) override;

    static QString accessibleName(const QString &answer, bool errorMarked);
    static QColor colour(bool errorMarked);

private:
    QLabel *m_label;
    QWidget *m_sheet;
};
