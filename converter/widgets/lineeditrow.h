#pragma once

// The converter's ports on top of Qt: a QLineEdit as a page edit, the system clipboard and a
// QMessageBox confirmation.

#include "converter/converterports.h"

class QLineEdit;
class QWidget;

// A page edit: yellow (or lime) text on black. Does not own the line edit.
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

// QGuiApplication::clipboard(), plain text.
class SystemClipboardPort : public ClipboardPort
{
public:
    std::string text() const override;
    void setText(const std::string &text) override;
};

// QMessageBox::question with Yes and No, over the given parent.
class MessageBoxConfirm : public ConfirmPort
{
public:
    explicit MessageBoxConfirm(QWidget *parent);
    bool confirm(const std::string &caption, const std::string &text) override;

private:
    QWidget *m_parent;
};
