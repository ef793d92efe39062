/*
 * Puts Qt's modal dialogs behind the graph window's dialog interfaces: a caption prompt, a colour
 * picker, open and save file choosers that share one helper, and a progress dialog that appears
 * only for long operations. Every chooser returns nullopt when the user cancels. The progress
 * class expects begin, then advance for each step, then end: begin restarts the clock and drops
 * any dialog, advance creates the dialog the first time it is due, and end destroys it.
 */
#include "graph/widgets/qtdialogs.h"

#include "graph/widgets/onelinetext.h"
#include "graph/widgets/qtcolor.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>

#include <algorithm>

namespace {

// "Function List File|*.cal" in Qt's filter syntax: "Function List File (*.cal)".
QString qtFilter(const char *text)
{
    const QString filter = QString::fromUtf8(text);
    // indexOf gives -1 when there is no bar, so such a text is used as the filter unchanged.
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0)
        return filter;
    return filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + u')';
}

std::optional<std::string> runFileDialog(QWidget *parent, const char *title, bool saving,
    const char *filter = listFileFilter, const char *extension = listFileExtension)
{
    QFileDialog dialog(parent, QString::fromUtf8(title));
    dialog.setNameFilter(qtFilter(filter));
    dialog.setDefaultSuffix(QString::fromUtf8(extension));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A cancelled dialog or an empty selection gives nullopt; otherwise the first selected path is
    // returned as UTF-8.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace

std::optional<std::string> QtCaptionInput::inputCaption(const std::string &initial)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(QString::fromUtf8(captionDialogTitle));
    dialog.setLabelText(QString::fromUtf8(captionDialogPrompt));
    // Its buttons keep their own words while Qt's other texts are Korean.
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancel"));
    const QString offered = QString::fromStdString(initial);
    dialog.setTextValue(offered);
    // If no line edit is found, the dialog still runs, just without the length limit, the one-line
    // rule or the preselection.
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        // The limit is for what is typed: a longer caption (from a file) stays whole, and is
        // kept whole when confirmed as it stands.
        edit->setMaxLength(std::max(captionMaxLength, int(offered.size())));
        keepOnOneLine(edit);
        edit->selectAll();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

std::optional<WinColor> QtColorDialog::chooseColor(WinColor initial)
{
    const QColor chosen = QColorDialog::getColor(winColorToQColor(initial), m_parent);
    // getColor returns an invalid colour when the dialog is cancelled.
    if (!chosen.isValid())
        return std::nullopt;
    return qColorToWinColor(chosen);
}

std::optional<std::string> QtFileDialogs::openFileName()
{
    return runFileDialog(m_parent, openDialogTitle, false);
}

std::optional<std::string> QtFileDialogs::saveFileName()
{
    return runFileDialog(m_parent, saveDialogTitle, true);
}

std::optional<std::string> QtTableFileDialog::saveTableFileName()
{
    return runFileDialog(m_parent, tableSaveTitle, true, tableFileFilter, tableFileExtension);
}

QtFileProgress::QtFileProgress(
    QWidget *parent, const char *label, const char *title, std::chrono::milliseconds delay)
    : m_parent(parent)
    , m_label(label)
    , m_title(title)
    , m_delay(delay)
{ }

QtFileProgress::~QtFileProgress() = default;

void QtFileProgress::begin(std::uint64_t total)
{
    m_total = total;
    // Drops a dialog left by an earlier operation, so each operation waits out its own delay
    // again.
    m_dialog.reset();
    m_clock.start();
}

bool QtFileProgress::due(std::uint64_t done) const
{
    const double elapsed = double(m_clock.elapsed());
    const double delay = double(m_delay.count());
    // The test is projected total time (elapsed·total/done) against twice the delay, multiplied
    // out so done is never a divisor. With delay 500 and total 1000 at 600 ms: done 100 gives
    // 600000 ≥ 100000, so the dialog shows; done 900 gives 600000 < 900000, so it stays hidden.
    // When done is 0 there is no pace yet, so the dialog shows once the delay has passed.
    return elapsed >= delay && (done == 0 || elapsed * double(m_total) >= 2 * delay * double(done));
}

void QtFileProgress::showDialog()
{
    m_dialog = std::make_unique<QProgressDialog>(
        QString::fromUtf8(m_label), QStringLiteral("취소"), 0, 1000, m_parent);
    m_dialog->setWindowTitle(QString::fromUtf8(m_title));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // With these off, reaching the maximum neither resets nor hides the dialog; only end removes
    // it.
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    // due has already waited out the delay, so the dialog must show at once.
    m_dialog->setMinimumDuration(0);
    m_dialog->show();
}

bool QtFileProgress::advance(std::uint64_t done)
{
    if (!m_dialog) {
        if (!due(done))
            return true;
        showDialog();
    }
    // Scaled to per-mille: done 250 of 1000 shows 250, a done past the total shows 1000, and a
    // zero total shows as finished.
    const std::uint64_t shown = m_total == 0 ? 1000 : 1000 * std::min(done, m_total) / m_total;
    m_dialog->setValue(int(shown));
    // Paints the windows and delivers a click on Cancel before wasCanceled is read.
    QApplication::processEvents();
    return !m_dialog->wasCanceled();
}

void QtFileProgress::end()
{
    m_dialog.reset();
}
