#pragma once

// LinkLabel: a label showing one link, underlined in blue, that opens it with the desktop's
// handler on a click or, once Tab has reached it, on Enter. Tab gives its link the keyboard
// focus at once (a plain QLabel wants a second Tab to select its link). A screen reader meets
// it as a link (role Link) named by its accessible name, whose action opens it.

#include <QLabel>

class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    // The link's address and the text shown for it.
    void setLink(const QUrl &target, const QString &text);
    // Opens the link, as a click does.
    void open();

protected:
    void focusInEvent(QFocusEvent *event) override;
    // Tab and Shift+Tab leave at once: with one link there is no other to move to (QLabel kept
    // the focus on a Shift+Tab).
    bool focusNextPrevChild(bool next) override;

private:
    QString m_target;
};
