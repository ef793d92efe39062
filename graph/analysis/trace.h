#pragma once

// The trace of a plot's picture: where the keyboard reads the picture. It stands on a pixel
// column of the raster, follows one of the picture's functions (the traced drawing) and may
// stand on one of that function's points of interest, which `]` and `[` step through. It only
// keeps that place; reading values there is TraceModel's (graph/analysis/tracemodel.h).

#include "graph/analysis/pointsofinterest.h"
#include "graph/plot/plotstate.h"

#include <optional>
#include <string>
#include <vector>

class PlotTrace
{
public:
    // A new picture: the state of its clearing and its functions (drawnFunctions of its record).
    // A function that the last picture did not have becomes the traced one (the last such, the
    // one just drawn); else the traced function stays while the picture has it, else the last
    // function is traced. The points are unknown until setPoints. The trace keeps its x: its
    // column moves to the column nearest that x, kept inside the raster; it stays on its point
    // of interest while the functions are the same and the point lies on the new picture, and
    // leaves it otherwise.
    void setPicture(const PlotState &state, std::vector<std::string> functions);
    // The points of interest of the picture's functions (PointSearch's, whose `function` and
    // `otherFunction` index functions()): all of them, or those found so far (complete false)
    // while the search goes on. A point the trace stands on is taken from them when they hold
    // it (the same kind and functions, within a column).
    void setPoints(std::vector<PointOfInterest> points, bool complete = true);
    // Whether all the points are known.
    bool pointsKnown() const { return m_pointsKnown; }

    const PlotState &state() const { return m_state; }
    const std::vector<std::string> &functions() const { return m_functions; }
    // The traced function's index in functions(); -1 when the picture has none.
    int traced() const { return m_traced; }
    // The raster column the trace stands on; none until it is first moved.
    std::optional<int> column() const { return m_column; }
    // The x the trace reads: its point's, else its column's as the trace was moved there, kept
    // across new pictures while it lies on them (the column then is the one nearest it); none
    // until the trace is first moved.
    std::optional<Extended> x() const;
    // The point of interest the trace stands on, if any.
    const std::optional<PointOfInterest> &point() const { return m_point; }
    // The traced function's points, the intersections it takes part in included, by x.
    std::vector<PointOfInterest> tracedPoints() const;

    // To a raster column, kept inside the raster; the trace leaves its point.
    void moveTo(int column);
    // By columns from where the trace stands, or from the middle before it was moved.
    void moveBy(int columns);
    // To the traced function's next point after where the trace stands (its point, else its
    // column's x), or its first point before the trace was moved; false, the trace staying,
    // when there is none. previousPoint goes the other way.
    bool nextPoint();
    bool previousPoint();
    // Traces the function `step` places further in functions() (Up -1, Down +1), kept within
    // them; false when it stays.
    bool chooseFunction(int step);
    // Traces the function at index (ignored when out of range).
    void trace(int index);

private:
    bool toPoint(bool forward);
    int lastColumn() const;

    PlotState m_state;
    std::vector<std::string> m_functions;
    std::vector<PointOfInterest> m_points;
    bool m_pointsKnown = false;
    int m_traced = -1;
    std::optional<int> m_column;
    std::optional<Extended> m_x;
    std::optional<PointOfInterest> m_point;
};

// The y a point is shown, spoken, copied and marked with: 0 for an x-intercept, whose x is the
// x literal next to the root, where f is a rounding error rather than a value; else f there.
double shownValue(const PointOfInterest &point);

// Whether a point concerns function index `function`: its own, or one side of an intersection.
bool pointConcerns(const PointOfInterest &point, int function);
