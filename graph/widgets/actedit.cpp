#include "graph/widgets/actedit.h"

#include "graph/widgets/onelinetext.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

namespace {

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ActEdit::ActEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_normalColor(palette().color(QPalette::Text))
{
    setAttribute(Qt::WA_Hover);
    connect(this, &QLineEdit::textChanged, this, &ActEdit::keepText);
}

void ActEdit::setActiveColor(const QColor &color)
{
    m_activeColor = color;
    updateColor();
}

QColor ActEdit::currentTextColor() const
{
    return palette().color(QPalette::Text);
}

// Typed, pasted and programmatically set text alike end up in lower case and on one line.
void ActEdit::keepText(const QString &text)
{
    keepTextAs(this, text, [](const QString &given) { return onOneLine(given).toLower(); });
}

void ActEdit::updateColor()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, (hasFocus() || m_hovered) ? m_activeColor : m_normalColor);
    setPalette(pal);
}

QString ActEdit::toolTipText() const
{
    if (!m_holdsNumber || text().isEmpty())
        return toolTip();
    return toolTip().isEmpty() ? text() : toolTip() + u'\n' + text();
}

bool ActEdit::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !m_holdsNumber)
        return QLineEdit::event(event);
    const QString tip = toolTipText();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, this);
    }
    return true;
}

void ActEdit::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event->key()) && !event->isAutoRepeat())
        m_pressedEnterKey = event->key();
    QLineEdit::keyPressEvent(event);
}

void ActEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat() || m_pressedEnterKey == 0 || event->key() != m_pressedEnterKey)
        return;
    m_pressedEnterKey = 0;
    emit enterReleased();
}

void ActEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void ActEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    updateColor();
}

void ActEdit::focusOutEvent(QFocusEvent *event)
{
    // A key let go elsewhere (in a message box the press opened) no longer counts as pressed.
    m_pressedEnterKey = 0;
    QLineEdit::focusOutEvent(event);
    updateColor();
    // Only a move of the focus to another control counts as leaving the field; switching to
    // another window or opening a menu does not, and keeps the caret where it was.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (m_holdsNumber)
        setCursorPosition(0);
    emit exited();
}

void ActEdit::enterEvent(QEnterEvent *event)
{
    QLineEdit::enterEvent(event);
    m_hovered = true;
    updateColor();
}

void ActEdit::leaveEvent(QEvent *event)
{
    QLineEdit::leaveEvent(event);
    m_hovered = false;
    updateColor();
}

void ActEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (hasFrame() || !hasFocus())
        return;
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 2, width(), 2), palette().color(QPalette::Highlight));
}
