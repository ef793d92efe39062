/*
 * Gives a QLineEdit an accessible interface that exposes its whole text, its caret and its single
 * selection, and lets a screen reader edit it. Reading goes through text(start, end) and the
 * boundary queries, which answer nothing while the echo mode hides characters. The value then
 * holds one asterisk per character, or nothing for NoEcho. Writes go straight to the line edit,
 * and a Value set is refused unless the validator accepts it.
 */
#include "ports/widgets/lineeditaccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

LineEditAccessible::LineEditAccessible(QLineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{ }

QLineEdit *LineEditAccessible::lineEdit() const
{
    return static_cast<QLineEdit *>(widget());
}

// A password's characters are never told, only how many there are (in the value).
bool LineEditAccessible::showsText() const
{
    return lineEdit()->echoMode() == QLineEdit::Normal;
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    QString str;
    if (t == QAccessible::Value) {
        if (showsText())
            str = lineEdit()->text();
        else if (lineEdit()->echoMode() != QLineEdit::NoEcho)
            str = QString(lineEdit()->text().size(), u'*');
    }
    // An empty value, from an empty field or NoEcho, falls back to the widget's own text, as does
    // every other kind of text.
    return str.isEmpty() ? QAccessibleWidget::text(t) : str;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    QString newText = text;
    // validate may change newText and pos, so the text that is set is the one the validator left.
    int pos = 0;
    // Intermediate and Invalid are both refused, so a partial text never lands in the field.
    if (lineEdit()->validator()
        && lineEdit()->validator()->validate(newText, pos) != QValidator::Acceptable)
        return;
    lineEdit()->setText(newText);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (lineEdit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.passwordEdit = !showsText();
    state.selectableText = true;
    return state;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Only the text and editable-text interfaces are added here; any other type comes from
    // QAccessibleWidget.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit holds one selection, so an added selection replaces the one at index 0.
    setSelection(0, startOffset, endOffset);
}

// A line edit has no attributes of its own: one run over the whole text, which holds every
// offset (a run must hold the offset asked for).
QString LineEditAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

// Measured from the caret's rectangle, which knows how far the text is scrolled.
QRect LineEditAccessible::characterRect(int offset) const
{
    // Past the end of the text, or in a hidden field, ch is empty and the rectangle is null.
    const QString ch = text(offset, offset + 1);
    if (ch.isEmpty())
        return QRect();
    const QFontMetrics metrics(lineEdit()->font());
    const QString all = lineEdit()->text();
    const QRect caret = lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret's x belongs to the cursor position, so the advance up to offset minus the advance
    // up to the caret moves it onto the character. With the caret at 5 and offset 2, x moves left
    // by the width of characters 2 to 4.
    const int x = caret.x() + metrics.horizontalAdvance(all.left(offset))
        - metrics.horizontalAdvance(all.left(cursorPosition()));
    const QRect r(x, caret.y(), metrics.horizontalAdvance(ch), caret.height());
    // The rectangle is worked out in widget coordinates and reported in screen coordinates.
    return QRect(lineEdit()->mapToGlobal(r.topLeft()), r.size());
}

int LineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    // point arrives in screen coordinates and is mapped into the widget before asking for a caret
    // position.
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Any index but 0, or no selection, answers the empty range 0 to 0.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // A reversed range gives nothing, and mid clips a range that runs past the end.
    if (startOffset > endOffset || !showsText())
        return QString();
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

// The three below answer nothing for a password, and read -2 as the caret.
bool LineEditAccessible::hidesText(int *startOffset, int *endOffset) const
{
    if (showsText())
        return false;
    *startOffset = *endOffset = -1;
    return true;
}

int LineEditAccessible::offsetOrCaret(int offset) const
{
    // With the caret at 4, textAtOffset(-2, word) asks for the word at offset 4.
    return offset == -2 ? cursorPosition() : offset;
}

QString LineEditAccessible::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    return hidesText(startOffset, endOffset)
        ? QString()
        : QAccessibleTextInterface::textBeforeOffset(
            offsetOrCaret(offset), boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    return hidesText(startOffset, endOffset)
        ? QString()
        : QAccessibleTextInterface::textAfterOffset(
            offsetOrCaret(offset), boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const
{
    return hidesText(startOffset, endOffset)
        ? QString()
        : QAccessibleTextInterface::textAtOffset(
            offsetOrCaret(offset), boundaryType, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length, so offsets 2 to 6 select 4 characters.
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const
{
    return int(lineEdit()->text().size());
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The caret goes to the end first so the line edit scrolls that far, then back to the start,
    // where it stays.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    // Each edit rebuilds the whole text and sets it at once; endOffset minus startOffset is the
    // count QString::remove takes.
    lineEdit()->setText(lineEdit()->text().remove(startOffset, endOffset - startOffset));
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    lineEdit()->setText(lineEdit()->text().insert(offset, text));
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
}
