/*
 * Shows a Message as a modal QMessageBox and maps the clicked button back to a MessageAnswer. The
 * message's icon and button set are translated to Qt's, the buttons get English labels, and exec
 * blocks until the box closes.
 */
#include "ports/widgets/qtmessagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        break;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    }
    // Information and any value outside the enum end up here.
    return QMessageBox::Information;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        break;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The boxes' buttons keep their own words (OK, Cancel, Yes, No) while Qt's other texts are
// Korean.
void nameButtons(QMessageBox &box)
{
    const std::pair<QMessageBox::StandardButton, const char *> names[] = {
        {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "Cancel"},
        {QMessageBox::Yes, "Yes"},
        {QMessageBox::No, "No"},
    };
    for (const auto &[which, name] : names) {
        if (QAbstractButton *button = box.button(which))
            button->setText(QString::fromLatin1(name));
    }
}

} // namespace

MessageAnswer QtMessageBox::ask(const Message &message)
{
    QMessageBox box(qtIcon(message.icon), QString::fromStdString(message.caption),
        QString::fromStdString(message.text), qtButtons(message.buttons),
        m_parent ? m_parent : QApplication::activeWindow());
    nameButtons(box);
    // Cancel has no case here, so it reaches the fallback below and also gives Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        break;
    }
    // Closed without a button (Escape or the title bar).
    switch (message.buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        break;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    }
    return MessageAnswer::Cancel;
}
