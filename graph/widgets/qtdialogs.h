#pragma once

// The platform's modal dialogs behind the graph window's dialog interfaces. Each opens over
// the given parent window and blocks until answered; tests hand the window fakes instead.

#include "graph/dialogs.h"

#include <QElapsedTimer>

#include <chrono>
#include <memory>

class QProgressDialog;
class QWidget;

// The dialogs of the graph window's own (its message boxes come with its DesktopPorts); a null
// member keeps the window's Qt dialog.
struct GraphDialogs
{
    CaptionInput *caption = nullptr;
    ColorDialog *color = nullptr;
    FileDialogs *files = nullptr;
    LoadProgress *progress = nullptr;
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

// The progress of a long load in an application-modal QProgressDialog over the parent window,
// whose button (or Escape, or closing it) cancels the load. The dialog appears once the load
// has run for `delay` and, at its pace so far, looks like taking twice that in all; quicker
// loads show nothing. While it is shown, every advance handles the events that came in, so the
// windows are painted and the button answers.
class QtLoadProgress : public LoadProgress
{
public:
    explicit QtLoadProgress(
        QWidget *parent, std::chrono::milliseconds delay = std::chrono::milliseconds(500));
    ~QtLoadProgress() override;

    void begin(std::uint64_t total) override;
    bool advance(std::uint64_t done) override;
    void end() override;

    // The dialog while it is shown, else null.
    QProgressDialog *dialog() const { return m_dialog.get(); }

private:
    bool due(std::uint64_t done) const;
    void showDialog();

    QWidget *m_parent;
    std::chrono::milliseconds m_delay;
    std::uint64_t m_total = 0;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};
