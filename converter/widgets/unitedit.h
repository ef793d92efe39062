#pragma once

// An entry field of a conversion page that reports what the page acts on, each before the
// field itself handles the event: every character typed (Enter as a carriage return, 13; the
// key still reaches the field), a click (a left press and release inside the field, other than
// the release that ends a double-click) and a left double-click, which the field never sees,
// so it selects no word after the paste.

#include <QLineEdit>

class UnitEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit UnitEdit(QWidget *parent = nullptr);

signals:
    void characterTyped(char key);
    void clicked();
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The release that ends a double-click is no click of its own.
    bool m_releaseEndsDoubleClick = false;
};
