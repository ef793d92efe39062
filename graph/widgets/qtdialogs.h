#pragma once

// The platform's modal dialogs behind the graph window's dialog interfaces. Each opens over
// the given parent window and blocks until answered; tests hand the window fakes instead.

#include "graph/analysis/tablefile.h"
#include "graph/list/dialogs.h"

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
    SaveProgress *saveProgress = nullptr;
    TableFileDialog *tableFile = nullptr;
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

// The table of values' save dialog: the list file's save dialog with the table's title, filter
// and extension.
class QtTableFileDialog : public TableFileDialog
{
public:
    explicit QtTableFileDialog(QWidget *parent)
        : m_parent(parent)
    { }
    std::optional<std::string> saveTableFileName() override;

private:
    QWidget *m_parent;
};

// The progress of a long file operation in an application-modal QProgressDialog over the
// parent window, showing `label` and titled `title`, whose button (or Escape, or closing it)
// cancels the operation. The dialog appears once the operation has run for `delay` and, at its
// pace so far, looks like taking twice that in all; quicker ones show nothing. While it is
// shown, every advance handles the events that came in, so the windows are painted and the
// button answers.
class QtFileProgress : public rt::Progress
{
public:
    QtFileProgress(
        QWidget *parent, const char *label, const char *title, std::chrono::milliseconds delay);
    ~QtFileProgress() override;

    void begin(std::uint64_t total) override;
    bool advance(std::uint64_t done) override;
    void end() override;

    // The dialog while it is shown, else null.
    QProgressDialog *dialog() const { return m_dialog.get(); }

private:
    bool due(std::uint64_t done) const;
    void showDialog();

    QWidget *m_parent;
    const char *m_label;
    const char *m_title;
    std::chrono::milliseconds m_delay;
    std::uint64_t m_total = 0;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};

inline constexpr char loadProgressLabel[] = "함수 목록 파일을 읽고 있습니다...";
inline constexpr char saveProgressLabel[] = "함수 목록 파일을 쓰고 있습니다...";
inline constexpr char tableSaveProgressLabel[] = "함숫값 표를 쓰고 있습니다...";

// Reading a list file, under the open dialog's title.
class QtLoadProgress : public QtFileProgress
{
public:
    explicit QtLoadProgress(
        QWidget *parent, std::chrono::milliseconds delay = std::chrono::milliseconds(500))
        : QtFileProgress(parent, loadProgressLabel, openDialogTitle, delay)
    { }
};

// Writing a list file, also into a FIFO or device that takes its bytes slowly, under the save
// dialog's title.
class QtSaveProgress : public QtFileProgress
{
public:
    explicit QtSaveProgress(
        QWidget *parent, std::chrono::milliseconds delay = std::chrono::milliseconds(500))
        : QtFileProgress(parent, saveProgressLabel, saveDialogTitle, delay)
    { }
};

// Writing a table of values, under its save dialog's title.
class QtTableSaveProgress : public QtFileProgress
{
public:
    explicit QtTableSaveProgress(
        QWidget *parent, std::chrono::milliseconds delay = std::chrono::milliseconds(500))
        : QtFileProgress(parent, tableSaveProgressLabel, tableSaveTitle, delay)
    { }
};
