#pragma once

// A QMessageBox over the given parent window (null: over the active window).

#include "ports/messagebox.h"

class QWidget;

class QtMessageBox : public MessageBox
{
public:
    explicit QtMessageBox(QWidget *parent = nullptr)
        : m_parent(parent)
    { }
    MessageAnswer ask(const Message &message) override;

private:
    QWidget *m_parent;
};
