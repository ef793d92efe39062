#pragma once

// A panel that reports its own resizing, for layouts that are computed in a handler.

#include <QFrame>

class ResizePanel : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QFrame::resizeEvent(event);
        emit resized();
    }
};
