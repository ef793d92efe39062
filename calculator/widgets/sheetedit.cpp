#include "calculator/widgets/sheetedit.h"

#include <QKeyEvent>

namespace {

bool isSwallowed(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

SheetEdit::SheetEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true); // Tab leaves the sheet; expressions never hold a tab
    setLineAlignment(Qt::AlignRight);
}

void SheetEdit::setLineAlignment(Qt::Alignment alignment)
{
    const bool right = alignment & Qt::AlignRight;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    document()->setDefaultTextOption(option);
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
}

Qt::Alignment SheetEdit::lineAlignment() const
{
    return document()->defaultTextOption().alignment();
}

void SheetEdit::keyPressEvent(QKeyEvent *event)
{
    if (isSwallowed(event->key())) {
        if (!event->isAutoRepeat())
            m_pressed.insert(event->key());
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void SheetEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat() || (isSwallowed(event->key()) && !m_pressed.remove(event->key()))) {
        event->accept();
        return;
    }
    if (onKeyUp)
        onKeyUp(event->key());
    QTextEdit::keyReleaseEvent(event);
}

void SheetEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press already put the caret; no word is selected, the paste goes in there.
    event->accept();
    if (onDoubleClick)
        onDoubleClick();
}

void SheetEdit::focusOutEvent(QFocusEvent *event)
{
    // A key let go elsewhere (in a message box the press opened) no longer counts as pressed.
    m_pressed.clear();
    QTextEdit::focusOutEvent(event);
}
