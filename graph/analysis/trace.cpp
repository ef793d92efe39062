/*
 * Keeps the trace's place on the plot picture as a raster column, an x, a traced function index
 * and possibly a point of interest. setPicture re-anchors that place whenever the picture or its
 * function list changes. It clears the points, which setPoints then supplies in one go or in
 * stages. The move methods (moveTo, moveBy, nextPoint, previousPoint, chooseFunction, trace)
 * change the place between pictures. Function indexes in m_traced and in the points refer to
 * m_functions, so any change to that list must also reset or re-index them.
 */
#include "graph/analysis/trace.h"

#include "runtime/numread.h"

#include <algorithm>
#include <cmath>

double shownValue(const PointOfInterest &point)
{
    // An x-intercept's y is taken to be exactly 0.
    return point.kind == PointKind::XIntercept ? 0.0 : point.y;
}

bool pointConcerns(const PointOfInterest &point, int function)
{
    return point.function == function || point.otherFunction == function;
}

namespace {

// Whether a point's ring lies on the picture of `state`.
bool onPicture(const PlotState &state, const PointOfInterest &point)
{
    // Bounds are inclusive of the image size. A NaN column or row fails every comparison, so such
    // a point counts as off the picture.
    const PlotTransform transform(state);
    const Extended column = transform.columnOf(point.x);
    const Extended row = transform.rowOfValue(shownValue(point));
    return column >= 0 && column <= state.ImageWidth && row >= 0 && row <= state.ImageHeight;
}

// The raster column nearest x on the picture of `state`, kept inside the raster.
int columnNearest(const PlotState &state, Extended x, int lastColumn)
{
    const Extended column = PlotTransform(state).columnOf(x);
    if (std::isnan(column))
        return 0;
    // The column is clamped first and then rounded, so a far-off x lands on column 0 or the last
    // column without overflowing the int conversion.
    return static_cast<int>(std::nearbyint(std::clamp<Extended>(column, 0, lastColumn)));
}

} // namespace

void PlotTrace::setPicture(const PlotState &state, std::vector<std::string> functions)
{
    // The last function not present in the old list wins. For example, going from {x, x^2} to {x,
    // x^2, sin(x)} gives index 2.
    int newest = -1;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        if (std::find(m_functions.begin(), m_functions.end(), functions[i]) == m_functions.end())
            newest = static_cast<int>(i);
    }
    int traced = newest;
    if (traced < 0 && m_traced >= 0) {
        const auto kept = std::find(functions.begin(), functions.end(), m_functions[m_traced]);
        if (kept != functions.end())
            traced = static_cast<int>(kept - functions.begin());
    }
    // With no functions at all this gives -1.
    if (traced < 0)
        traced = static_cast<int>(functions.size()) - 1;

    // x is read before m_point is reset, so a point's x carries over as the trace's x.
    const std::optional<Extended> x = this->x();
    // The points' function indexes hold while the functions are the same.
    if (m_point && (functions != m_functions || !onPicture(state, *m_point)))
        m_point.reset();
    m_state = state;
    m_functions = std::move(functions);
    m_traced = traced;
    m_points.clear();
    m_pointsKnown = false;
    // A trace that was never moved stays unplaced on the new picture.
    if (!m_column)
        return;
    if (!x || !state.Cleared) {
        // Without a remembered x, or on a picture that is not cleared, the column is just clamped
        // to the new raster and its x recomputed, or left empty when the picture is not cleared.
        moveTo(*m_column);
        return;
    }
    m_column = columnNearest(state, *x, lastColumn());
    const Extended column = PlotTransform(state).columnOf(*x);
    // The old x is kept exactly when it is still within the new horizontal range. Otherwise it
    // snaps to the x of the clamped column.
    m_x = column >= 0 && column <= state.ImageWidth ? *x
                                                    : PlotTransform(state).xAtColumn(*m_column);
}

// The search of a new picture finds the point the trace kept anew, its x perhaps refined a
// little differently: the trace takes the one found, of the same kind and functions, within a
// column of it.
void PlotTrace::setPoints(std::vector<PointOfInterest> points, bool complete)
{
    m_points = std::move(points);
    m_pointsKnown = complete;
    if (!m_point)
        return;
    // The reach is one column's width in x; for example, an XRange of 20 over 400 columns gives
    // 0.05. The max with 1 keeps a zero width from dividing by zero.
    const Extended reach = m_state.XRange / std::max(1, m_state.ImageWidth);
    for (const PointOfInterest &point : m_points) {
        if (point.kind == m_point->kind && point.function == m_point->function
            && point.otherFunction == m_point->otherFunction
            && std::fabs(point.x - m_point->x) <= reach) {
            // The first match in the list is taken; if none matches, the old point is kept.
            m_point = point;
            return;
        }
    }
}

std::optional<Extended> PlotTrace::x() const
{
    return m_point ? std::optional<Extended>(m_point->x) : m_x;
}

std::vector<PointOfInterest> PlotTrace::tracedPoints() const
{
    std::vector<PointOfInterest> points;
    for (const PointOfInterest &point : m_points) {
        // Intersections count for both of their functions.
        if (pointConcerns(point, m_traced))
            points.push_back(point);
    }
    return points;
}

int PlotTrace::lastColumn() const
{
    // A zero-width raster still has column 0.
    return std::max(0, m_state.ImageWidth - 1);
}

void PlotTrace::moveTo(int column)
{
    m_column = std::clamp(column, 0, lastColumn());
    m_point.reset();
    m_x.reset();
    // On a picture that is not cleared the trace has a column but no x.
    if (m_state.Cleared)
        m_x = PlotTransform(m_state).xAtColumn(*m_column);
}

void PlotTrace::moveBy(int columns)
{
    const int here = m_column.value_or(m_state.ImageWidth / 2);
    // The sum is done in long long so that a huge step cannot overflow int before the clamp.
    moveTo(static_cast<int>(std::clamp<long long>(
        static_cast<long long>(here) + columns, 0, static_cast<long long>(lastColumn()))));
}

bool PlotTrace::nextPoint()
{
    return toPoint(true);
}

bool PlotTrace::previousPoint()
{
    return toPoint(false);
}

// The points are sorted by x (then by function); several may share an x (the minimum of x^2
// is also its intercepts), and each is a stop of its own, in that order.
bool PlotTrace::toPoint(bool forward)
{
    const std::vector<PointOfInterest> points = tracedPoints();
    std::optional<std::size_t> target;
    // Matching uses PointOfInterest equality, so a point refined by setPoints stays found.
    const auto stands = m_point ? std::find(points.begin(), points.end(), *m_point) : points.end();
    if (stands != points.end()) {
        const auto index = static_cast<std::size_t>(stands - points.begin());
        if (forward && index + 1 < points.size())
            target = index + 1;
        else if (!forward && index > 0)
            target = index - 1;
    } else if (!points.empty()) {
        const std::optional<Extended> from = x();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::size_t at = forward ? i : points.size() - 1 - i;
            if (!from || (forward ? points[at].x > *from : points[at].x < *from)) {
                target = at;
                break;
            }
        }
    }
    if (!target)
        return false;
    const PointOfInterest &point = points[*target];
    const Extended column = PlotTransform(m_state).columnOf(point.x);
    // Rounding to int32 is only done for finite columns under 1e9 in size; anything else falls
    // back to column 0.
    m_column = std::isfinite(column) && std::fabs(column) < 1e9L
        ? std::clamp(rt::roundToInt32(column), 0, lastColumn())
        : 0;
    m_point = point;
    m_x = point.x;
    return true;
}

bool PlotTrace::chooseFunction(int step)
{
    if (m_functions.empty())
        return false;
    const int last = static_cast<int>(m_functions.size()) - 1;
    // Clamping means stepping past either end leaves the choice at that end, which reports false.
    const int chosen = std::clamp(m_traced + step, 0, last);
    if (chosen == m_traced)
        return false;
    trace(chosen);
    return true;
}

void PlotTrace::trace(int index)
{
    if (index < 0 || index >= static_cast<int>(m_functions.size()) || index == m_traced)
        return;
    m_traced = index;
    // Leaving a point that does not concern the new function keeps the point within tracedPoints.
    if (m_point && !pointConcerns(*m_point, m_traced))
        m_point.reset();
}
