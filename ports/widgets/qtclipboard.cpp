/*
 * Reads and writes the application clipboard as text, converting UTF-8 std::string to and from
 * QString.
 */
#include "ports/widgets/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

std::string QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtClipboard::setText(std::string_view text)
{
    // The view's length is passed, so the text needs no terminating null.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}
