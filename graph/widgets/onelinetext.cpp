/*
 * Puts a line edit's text on one line: each text change runs through onOneLine, and a changed
 * result replaces the text, keeping the caret and the modified flag.
 */
#include "graph/widgets/onelinetext.h"

#include "runtime/numread.h"

#include <QLineEdit>

QString onOneLine(const QString &text)
{
    if (!text.contains(u'\t') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    return QString::fromStdString(rt::onOneLine(text.toStdString()));
}

void keepTextAs(
    QLineEdit *edit, const QString &text, const std::function<QString(const QString &)> &kept)
{
    const QString keep = kept(text);
    if (keep == text)
        return;
    // The caret is mapped by converting only the text before it: "a\r\nb" with the caret at 3
    // gives "a ", so the caret goes to 2.
    const int caret = int(kept(text.left(edit->cursorPosition())).size());
    const bool modified = edit->isModified();
    edit->setText(keep);
    edit->setCursorPosition(qMin(caret, int(keep.size())));
    edit->setModified(modified);
}

void keepOnOneLine(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit,
        [edit](const QString &text) { keepTextAs(edit, text, onOneLine); });
}
