#pragma once

// PlotImage: the plot raster on screen (Im). It keeps its QImage between repaints and paints it
// at the top-left corner; only the plot logic (through the raster interface) resizes or wipes
// it. The raster counts device pixels, so that at any screen scale every pixel of it is one
// square of the screen (see rasterSize and dotSize).
//
// The widget turns input into what it means for the plot and leaves the plot to the window:
// the pointer's pixel (for the read-out), a click, a double-click, a drag with the left button
// (shown by moving the picture with the pointer until the window draws it anew, on the plot's
// black), wheel notches and, while it has the focus, the keyboard: Left and Right move the trace
// by one pixel (with Shift by ten), Home and End to the edges, + and - zoom, Ctrl and an arrow
// pan. While it has the focus it shows a focus frame (graph/widgets/focusframe.h), the trace's
// column by a thin mark and the points of interest of the traced drawing by small rings, painted
// over the picture, never into it. In the graph window the same keys are also the shortcuts of
// its menu items, which take them first and call the same slots.

#include "graph/analysis/tracemodel.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

class PlotImage : public QWidget
{
    Q_OBJECT
public:
    explicit PlotImage(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    // Sets the picture; it is shown at the screen's scale (its device pixel ratio is set).
    void setImage(QImage image);
    QImage &image() { return m_image; }

    // The size of the raster that covers the widget: its size in device pixels.
    QSize rasterSize() const;
    // The side of the square, in device pixels, that one plotted pixel takes: the screen's
    // scale rounded (1 at 100 % and 125 %, 2 at 150 % and 200 %), so all dots come out alike.
    int dotSize() const;

    // The trace's column (a raster column) that the mark shows, if any.
    std::optional<int> traceColumn() const { return m_traceColumn; }
    void setTraceColumn(std::optional<int> column);
    // The rings over the points of interest, at raster pixels.
    const std::vector<PointRing> &rings() const { return m_rings; }
    void setRings(std::vector<PointRing> rings);
    // A distance of logical pixels (what the eye takes for "a few pixels") in raster pixels.
    int rasterReach(int logicalPixels) const;
    // The picture was drawn anew: a drag still shown ends.
    void pictureRedrawn();
    // Whether the left button drags the picture now.
    bool dragging() const { return m_dragging; }

signals:
    // The raster pixel under the pointer, of the picture as shown (moved, while dragged).
    void mouseMoved(int column, int row);
    void clicked(int column, int row); // the left button pressed and released without a drag
    void doubleClicked();
    void resized();
    // The picture dragged by this many raster columns to the right and rows down.
    void dragged(int columns, int rows);
    // Wheel notches at a raster pixel: steps > 0 forward (zoom in), < 0 back.
    void wheelTurned(int steps, int column, int row);
    void traceMovedBy(int columns); // Left, Right
    void traceMovedToEdge(bool end); // Home (false), End (true)
    void zoomKeyPressed(int steps);
    void panKeyPressed(int xTenths, int yTenths);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal scale() const;
    int rasterColumnAt(qreal x) const;
    int rasterRowAt(qreal y) const;
    void paintRings(QPainter &painter) const;
    void endPress(QPointF at, bool released);
    bool handleTraceKey(const QKeyEvent *event);
    bool handleViewKey(const QKeyEvent *event);

    QImage m_image;
    std::optional<QPointF> m_pressAt; // where the left button went down
    QPointF m_lastPointer; // where the pointer was last seen while the button was down
    QPointF m_dragOffset; // how far the picture is shown moved, in logical pixels
    bool m_dragging = false;
    QPoint m_wheelTurn; // wheel turn not yet a whole notch, in eighths of a degree
    std::optional<int> m_traceColumn;
    std::vector<PointRing> m_rings;
};
