#pragma once

// A QLineEdit as an entry field of a conversion page: yellow (or lime) text on black.

#include "converter/converteredit.h"

class QLineEdit;

// Does not own the line edit.
class LineEditRow : public ConverterEdit
{
public:
    explicit LineEditRow(QLineEdit *edit);
    std::string text() const override;
    void setText(const std::string &text) override;
    void setColour(EditColour colour) override;
    void selectAll() override;

private:
    QLineEdit *m_edit;
};
