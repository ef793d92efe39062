#pragma once

// The platform's modal dialogs behind the graph window's dialog interfaces. Each opens over
// the given parent window and blocks until answered; tests hand the window fakes instead.

#include "graph/dialogs.h"
#include "ports/messagebox.h"

class QWidget;

// The dialogs the graph window uses; a null member keeps the window's own Qt dialog.
struct GraphDialogs
{
    MessageBox *messages = nullptr;
    CaptionInput *caption = nullptr;
    ColorDialog *color = nullptr;
    FileDialogs *files = nullptr;
};

class QtCaptionInput : public CaptionInput
{
public:
    explicit QtCaptionInput(QWidget *parent)
        : m_parent(parent)
    { }
    std::optional<std::string> inputCaption(const std::string &initial) override;

private:
    QWidget *m_parent;
};

class QtColorDialog : public ColorDialog
{
public:
    explicit QtColorDialog(QWidget *parent)
        : m_parent(parent)
    { }
    std::optional<WinColor> chooseColor(WinColor initial) override;

private:
    QWidget *m_parent;
};

class QtFileDialogs : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent)
        : m_parent(parent)
    { }
    std::optional<std::string> openFileName() override;
    std::optional<std::string> saveFileName() override;

private:
    QWidget *m_parent;
};
