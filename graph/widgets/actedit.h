#pragma once

// ActEdit: a single-line text field that keeps its text in lower case and on one line (a pasted
// line break or TAB is a space, graph/widgets/onelinetext.h) and shows the text in its active
// colour (red) while it has the focus or the mouse is over it. It reports the release of the
// Enter key, a double-click and the loss of the focus as signals, since the graph window reacts
// to exactly those. A release counts only after its press was seen in this field: the Enter
// that closes a message box is often let go over the field behind it. A field without a frame
// marks its focus also by a line under its text in the highlight colour: colour alone is no
// mark for every eye.
//
// A field that holds a number (setHoldsNumber) shows the start of a number too long for it
// whenever the focus is elsewhere, and its tool tip gives the whole number: under the hint
// when a hint is shown (its tool tip set), alone when hints are off.

#include <QColor>
#include <QLineEdit>

class ActEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ActEdit(QWidget *parent = nullptr);

    QColor activeColor() const { return m_activeColor; }
    void setActiveColor(const QColor &color);
    // The colour the text is drawn in right now.
    QColor currentTextColor() const;
    void setHoldsNumber(bool holds) { m_holdsNumber = holds; }
    // What the tool tip shows now: the hint (toolTip()) and, for a number, the whole text.
    QString toolTipText() const;

signals:
    void enterReleased();
    void doubleClicked();
    void exited();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void keepText(const QString &text);
    void updateColor();

    QColor m_activeColor = Qt::red;
    QColor m_normalColor;
    bool m_hovered = false;
    bool m_holdsNumber = false;
    int m_pressedEnterKey = 0; // Qt::Key_Return or Qt::Key_Enter while held down here, else 0
};
