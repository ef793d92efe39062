/*
 * Adapts a QTextEdit and a QLabel to the sheet's buffer and answer interfaces. SheetEditBuffer
 * counts its positions in code points plus one for each line break: lineStart, lineFromIndex,
 * caretIndex and setCaret walk the document's blocks and convert each block's UTF-16 offsets
 * through codePoints and utf16Offset. Incoming text has CR LF and lone CR turned into line breaks
 * first. AnswerLabel sets the label's text, its colour and an accessible name, and it also
 * announces the answer unless asked to stay quiet.
 */
#include "calculator/widgets/qtsheetio.h"

#include "engine/expr.h"
#include "ports/widgets/announcements.h"
#include "ports/widgets/qttext.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

// Code points in the first utf16Length units of text.
int codePoints(const QString &text, int utf16Length)
{
    int n = 0;
    for (int i = 0; i < utf16Length && i < text.size(); ++i)
        n += text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate() ? 0 : 1;
    return n;
}

int codePoints(const QString &text)
{
    return codePoints(text, int(text.size()));
}

// UTF-16 offset of the code point with number chars in text (its size when past the end).
int utf16Offset(const QString &text, int chars)
{
    int i = 0;
    for (int seen = 0; i < text.size() && seen < chars; ++seen)
        i += text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    return i;
}

// Our text with its CR LF and lone CR as the sheet's line breaks.
QString sheetText(std::string_view text)
{
    QString s = qtText(text);
    // CR LF goes first; otherwise each of its two characters would become a break.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

SheetEditBuffer::SheetEditBuffer(QTextEdit *edit)
    : m_edit(edit)
{ }

int SheetEditBuffer::lineCount() const
{
    return m_edit->document()->blockCount();
}

std::string SheetEditBuffer::line(int i) const
{
    const QTextBlock block = m_edit->document()->findBlockByNumber(i);
    // A line number out of range reads as an empty line.
    return block.isValid() ? block.text().toStdString() : std::string();
}

void SheetEditBuffer::replaceLine(int i, std::string_view text)
{
    const QTextBlock block = m_edit->document()->findBlockByNumber(i);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    // The selection stops before the block's break, so the replacement keeps the line in place.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(sheetText(text));
    m_edit->setTextCursor(cursor);
}

void SheetEditBuffer::insertLine(int i, std::string_view text)
{
    QTextDocument *doc = m_edit->document();
    const QTextBlock block = doc->findBlockByNumber(i);
    QTextCursor cursor(doc);
    // An existing line is pushed down by inserting the new text with its own break; past the end,
    // a break and the text are appended as a new last line.
    if (block.isValid()) {
        cursor.setPosition(block.position());
        cursor.insertText(sheetText(text) + QLatin1Char('\n'));
    } else {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QLatin1Char('\n') + sheetText(text));
    }
}

void SheetEditBuffer::clear()
{
    m_edit->clear();
}

int SheetEditBuffer::caretIndex() const
{
    // With a selection, the caret counts from its start.
    const int pos = m_edit->textCursor().selectionStart();
    const QTextBlock here = m_edit->document()->findBlock(pos);
    return lineStart(here.blockNumber()) + codePoints(here.text(), pos - here.position());
}

int SheetEditBuffer::lineFromIndex(int index) const
{
    int start = 0;
    QTextBlock block = m_edit->document()->firstBlock();
    for (; block.isValid(); block = block.next()) {
        start += codePoints(block.text()) + 1;
        if (index < start)
            return block.blockNumber();
    }
    // An index past the end falls on the last line.
    return lineCount() - 1;
}

int SheetEditBuffer::lineStart(int line) const
{
    int start = 0;
    QTextBlock block = m_edit->document()->firstBlock();
    for (; block.isValid() && block.blockNumber() < line; block = block.next())
        start += codePoints(block.text()) + 1;
    return start;
}

void SheetEditBuffer::setCaret(int index)
{
    QTextBlock block = m_edit->document()->firstBlock();
    int start = 0;
    int pos = 0;
    for (; block.isValid(); block = block.next()) {
        const int length = codePoints(block.text());
        pos = block.position() + utf16Offset(block.text(), std::max(0, index - start));
        if (index <= start + length)
            break;
        start += length + 1;
    }
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(pos);
    m_edit->setTextCursor(cursor);
}

void SheetEditBuffer::setFocus()
{
    m_edit->setFocus();
}

AnswerLabel::AnswerLabel(QLabel *label, QWidget *sheet)
    : m_label(label)
    , m_sheet(sheet)
{
    m_label->setAccessibleName(accessibleName(m_label->text(), false));
}

QString AnswerLabel::accessibleName(const QString &answer, bool errorMarked)
{
    // With no answer, the name is "답" alone and has no error mark.
    if (answer.isEmpty())
        return QStringLiteral("답");
    const QString mark = errorMarked ? QStringLiteral(", ") + qtText(errorMarkMessage) : QString();
    return QStringLiteral("답 ") + answer + mark;
}

QColor AnswerLabel::colour(bool errorMarked)
{
    return errorMarked ? QColor(255, 176, 0) : QColor(0, 255, 0);
}

std::string AnswerLabel::text() const
{
    return m_label->text().toStdString();
}

void AnswerLabel::setAnswer(std::string_view text, bool errorMarked, AnswerSpeech speech)
{
    const QString answer = qtText(text);
    m_label->setText(answer);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, colour(errorMarked));
    m_label->setPalette(palette);
    const QString spoken = accessibleName(answer, errorMarked);
    if (speech == AnswerSpeech::Quiet) {
        m_label->setAccessibleName(spoken); // read when the user goes to it
        return;
    }
    announceName(m_label, spoken);
    // An empty answer only changes the name and is not told as news.
    if (answer.isEmpty())
        return;
    // After the new line and the caret's move that the same key makes, so that a screen reader
    // speaks the answer last.
    QTimer::singleShot(0, m_sheet, [sheet = m_sheet, spoken] { announceNews(sheet, spoken); });
}
