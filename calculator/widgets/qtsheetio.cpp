#include "calculator/widgets/qtsheetio.h"

#include <QAccessible>
#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>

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

QString fromUtf8(std::string_view text)
{
    QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

MemoBuffer::MemoBuffer(QTextEdit *edit)
    : m_edit(edit)
{ }

int MemoBuffer::lineCount() const
{
    return m_edit->document()->blockCount();
}

std::string MemoBuffer::line(int i) const
{
    const QTextBlock block = m_edit->document()->findBlockByNumber(i);
    return block.isValid() ? block.text().toStdString() : std::string();
}

void MemoBuffer::replaceLine(int i, std::string_view text)
{
    const QTextBlock block = m_edit->document()->findBlockByNumber(i);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(fromUtf8(text));
    m_edit->setTextCursor(cursor);
}

void MemoBuffer::insertLine(int i, std::string_view text)
{
    QTextDocument *doc = m_edit->document();
    const QTextBlock block = doc->findBlockByNumber(i);
    QTextCursor cursor(doc);
    if (block.isValid()) {
        cursor.setPosition(block.position());
        cursor.insertText(fromUtf8(text) + QLatin1Char('\n'));
    } else {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QLatin1Char('\n') + fromUtf8(text));
    }
}

void MemoBuffer::clear()
{
    m_edit->clear();
}

int MemoBuffer::caretIndex() const
{
    const int pos = m_edit->textCursor().selectionStart();
    const QTextBlock here = m_edit->document()->findBlock(pos);
    return lineStart(here.blockNumber()) + codePoints(here.text(), pos - here.position());
}

int MemoBuffer::lineFromIndex(int index) const
{
    int start = 0;
    QTextBlock block = m_edit->document()->firstBlock();
    for (; block.isValid(); block = block.next()) {
        start += codePoints(block.text()) + 1;
        if (index < start)
            return block.blockNumber();
    }
    return lineCount() - 1;
}

int MemoBuffer::lineStart(int line) const
{
    int start = 0;
    QTextBlock block = m_edit->document()->firstBlock();
    for (; block.isValid() && block.blockNumber() < line; block = block.next())
        start += codePoints(block.text()) + 1;
    return start;
}

void MemoBuffer::setCaret(int index)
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

void MemoBuffer::setFocus()
{
    m_edit->setFocus();
}

LabelDisplay::LabelDisplay(QLabel *label)
    : m_label(label)
{
    m_label->setAccessibleName(accessibleName(m_label->text()));
}

QString LabelDisplay::accessibleName(const QString &answer)
{
    return answer.isEmpty() ? QStringLiteral("답") : QStringLiteral("답: ") + answer;
}

std::string LabelDisplay::text() const
{
    return m_label->text().toStdString();
}

void LabelDisplay::setText(std::string_view text)
{
    const QString answer = QString::fromUtf8(text.data(), qsizetype(text.size()));
    m_label->setText(answer);
    const QString name = accessibleName(answer);
    if (m_label->accessibleName() != name) {
        m_label->setAccessibleName(name); // tells a screen reader of the new name
        return;
    }
    // The same answer again: told all the same, since the user asked for it.
    QAccessibleEvent event(m_label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
