/*
 * A QLineEdit that reports keys as characters and separates single clicks from double-clicks. Each
 * key is emitted before normal editing. A left release inside the edit signals a click unless it
 * ends a double-click, which is tracked by a flag that a press clears, a double-click sets and the
 * release reads.
 */
#include "converter/widgets/unitedit.h"

#include <QKeyEvent>
#include <QMouseEvent>

UnitEdit::UnitEdit(QWidget *parent)
    : QLineEdit(parent)
{ }

void UnitEdit::keyPressEvent(QKeyEvent *event)
{
    char key = 0;
    // Return and keypad Enter both become '\r'. Keys with no text, several characters or a code of
    // 128 or more emit nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = '\r';
    else if (event->text().size() == 1 && event->text().at(0).unicode() < 128)
        key = static_cast<char>(event->text().at(0).unicode());
    if (key != 0)
        emit characterTyped(key);
    // The key still reaches QLineEdit afterwards, so returnPressed and normal typing go on.
    QLineEdit::keyPressEvent(event);
}

void UnitEdit::mousePressEvent(QMouseEvent *event)
{
    m_releaseEndsDoubleClick = false;
    QLineEdit::mousePressEvent(event);
}

void UnitEdit::mouseReleaseEvent(QMouseEvent *event)
{
    const bool endsDoubleClick = m_releaseEndsDoubleClick;
    if (event->button() == Qt::LeftButton) {
        m_releaseEndsDoubleClick = false;
        // A release dragged outside the edit is not a click.
        if (!endsDoubleClick && rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QLineEdit::mouseReleaseEvent(event);
}

void UnitEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    m_releaseEndsDoubleClick = true;
    // The event is accepted and not passed on, so QLineEdit's double-click handling does not run.
    event->accept();
    emit doubleClicked();
}
