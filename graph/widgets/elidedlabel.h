#pragma once

// ElidedLabel: a label of one line whose text, however long, never sets its size: it takes the
// room its layout gives it, and a text longer than that room ends in "…" there. The text stays
// whole for a screen reader, and shows whole as a tool tip while it is cut (unless the label has
// a tool tip of its own). The graph window's read-outs
// and notices are such labels, so that nothing they show grows the window.

#include <QLabel>

class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    // As tall as a line, and no width of its own.
    QSize minimumSizeHint() const override;
    // Whether the text is cut where it shows now.
    bool elided() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString shownText() const;
};
