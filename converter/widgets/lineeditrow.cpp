/*
 * Adapts a non-owned QLineEdit to the ConverterEdit interface the sheet drives. Text passes
 * through std::string via QString's toStdString and fromStdString, and setColour changes only the
 * text colour, leaving the black base set elsewhere.
 */
#include "converter/widgets/lineeditrow.h"

#include <QLineEdit>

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
    // Any colour other than Lime falls back to the yellow a new edit starts with.
    const QColor textColour = colour == EditColour::Lime ? QColor(0, 255, 0) : QColor(255, 255, 0);
    palette.setColor(QPalette::Text, textColour);
    m_edit->setPalette(palette);
}

void LineEditRow::selectAll()
{
    m_edit->selectAll();
}
