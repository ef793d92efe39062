#include "converter/widgets/lineeditrow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>

LineEditRow::LineEditRow(QLineEdit *edit)
    : m_edit(edit)
{ }

std::string LineEditRow::text() const
{
    return m_edit->text().toStdString();
}

void LineEditRow::setText(const std::string &text)
{
    m_edit->setText(QString::fromStdString(text));
}

void LineEditRow::setColour(EditColour colour)
{
    QPalette palette = m_edit->palette();
    const QColor textColour = colour == EditColour::Lime ? QColor(0, 255, 0) : QColor(255, 255, 0);
    palette.setColor(QPalette::Text, textColour);
    m_edit->setPalette(palette);
}

void LineEditRow::selectAll()
{
    m_edit->selectAll();
}

std::string SystemClipboardPort::text() const
{
    return QGuiApplication::clipboard()->text().toStdString();
}

void SystemClipboardPort::setText(const std::string &text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

MessageBoxConfirm::MessageBoxConfirm(QWidget *parent)
    : m_parent(parent)
{ }

bool MessageBoxConfirm::confirm(const std::string &caption, const std::string &text)
{
    const QMessageBox::StandardButton answer
        = QMessageBox::question(m_parent, QString::fromStdString(caption),
            QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
}
