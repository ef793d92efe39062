#include "graph/widgets/qtdialogs.h"

#include "graph/widgets/qtcolor.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

namespace {

// "Function List File|*.cal" in Qt's filter syntax: "Function List File (*.cal)".
QString qtFilter()
{
    const QString filter = QString::fromUtf8(listFileFilter);
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0)
        return filter;
    return filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + u')';
}

std::optional<std::string> runFileDialog(QWidget *parent, const char *title, bool saving)
{
    QFileDialog dialog(parent, QString::fromUtf8(title));
    dialog.setNameFilter(qtFilter());
    dialog.setDefaultSuffix(QString::fromUtf8(listFileExtension));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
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
    dialog.setTextValue(QString::fromStdString(initial));
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        edit->setMaxLength(captionMaxLength);
        edit->selectAll();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

std::optional<WinColor> QtColorDialog::chooseColor(WinColor initial)
{
    const QColor chosen = QColorDialog::getColor(winColorToQColor(initial), m_parent);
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
