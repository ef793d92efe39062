#pragma once

// PlotImage: the plot raster on screen. It keeps its QImage between repaints and paints it at
// its natural size at the top-left corner; only the plot logic (through the raster interface)
// resizes or wipes it. Crosshair cursor; reports mouse movement by pixel column, a
// double-click, and its own resizing.

#include <QImage>
#include <QWidget>

class PlotImage : public QWidget
{
    Q_OBJECT
public:
    explicit PlotImage(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }

signals:
    void mouseMoved(int column);
    void doubleClicked();
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_image;
};
