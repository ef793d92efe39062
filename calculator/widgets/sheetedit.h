#pragma once

// The calculation sheet's text control: a plain-text QTextEdit (QPlainTextEdit cannot scroll
// to the start of a right-aligned line wider than the view; QTextEdit widens the layout). Enter and
// Space never reach the text: pressing them does nothing, and their work happens when they are
// released. Releases that Qt marks as auto-repeated are ignored, so a held key acts once, when it
// is let go. A release of Enter or Space whose press the sheet did not see is ignored as well: the
// Enter that answers a message box must not evaluate the line again when it is let go over the
// sheet. Every other release and every double-click goes to the handlers set by the window.

#include <QSet>
#include <QTextEdit>

#include <functional>

class SheetEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit SheetEdit(QWidget *parent = nullptr);

    // Called with the Qt key code of every key release that is not an auto-repeat.
    std::function<void(int key)> onKeyUp;
    std::function<void()> onDoubleClick;

    // Left or right alignment of every line; the text is unchanged. Lines never wrap.
    void setLineAlignment(Qt::Alignment alignment);
    Qt::Alignment lineAlignment() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Enter and Space keys pressed in the sheet and not yet let go.
    QSet<int> m_pressed;
};
