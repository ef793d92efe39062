// TraceModel's gestures: the ranges they ask for, rounded and checked before they are asked
// for, their showing, and what is told of the view once it settles.

#include "graph/analysis/tracemodel.h"

#include "graph/analysis/tracereading.h"
#include "graph/plot/plotgestures.h"
#include "runtime/errors.h"
#include "runtime/numread.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

bool inside(Extended value, Extended low, Extended high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

std::optional<PlotRanges> TraceModel::rangesAhead() const
{
    if (m_requested)
        return m_requested;
    if (!m_plot.state().Cleared)
        return std::nullopt;
    return m_plot.state().ranges();
}

GestureAnswer TraceModel::refuse(const std::string &why)
{
    GestureAnswer answer {false, why, why != m_refusalTold};
    m_refusalTold = why;
    m_refusalShown = why;
    return answer;
}

// A zoom in must show what was asked within half a pixel; a zoom out or a move only needs
// ranges that the fields hold at all, so that a view typed narrower than the digits allow can
// still be left. Every gesture stops where the drawing could no longer place the values shown.
GestureAnswer TraceModel::requestShown(const PlotRanges &exact, Gesture gesture)
{
    const PlotState &state = m_plot.state();
    const RoundedView view
        = roundedView(exact, state.ImageWidth, state.ImageHeight, m_view.tallestImageHeight());
    const bool shown = view.fit == ViewFit::Faithful
        || (view.fit == ViewFit::Coarse && gesture != Gesture::ZoomIn);
    if (shown)
        return accept(view.ranges);
    switch (gesture) {
    case Gesture::ZoomIn:
        return refuse("더 확대할 수 없습니다");
    case Gesture::ZoomOut:
        return refuse("더 축소할 수 없습니다");
    case Gesture::Move:
        break;
    }
    return refuse("더 옮길 수 없습니다");
}

GestureAnswer TraceModel::accept(const PlotRanges &ranges)
{
    m_requested = ranges;
    m_refusalTold.clear();
    m_refusalShown.clear();
    return {true, {}, false};
}

// Step by step, so that the steps up to a limit are kept; a step out that takes back a step in
// returns the view that step started from.
GestureAnswer TraceModel::zoomAbout(PlotRanges ranges, Extended x, Extended y, int steps)
{
    const Gesture gesture = steps > 0 ? Gesture::ZoomIn : Gesture::ZoomOut;
    bool requested = false;
    for (int i = 0; i < std::abs(steps); ++i) {
        const PlotState shown = m_plot.state().showing(ranges);
        const PlotTransform at(shown);
        const std::optional<PlotRanges> back = gesture == Gesture::ZoomOut
            ? m_zoomSteps.zoomOut(ranges, at.columnOf(x), at.rowOfValue(y))
            : std::nullopt;
        GestureAnswer answer = back
            ? accept(*back)
            : requestShown(zoomedAbout(ranges, x, y, steps > 0 ? 1 : -1), gesture);
        if (!answer.requested) {
            answer.requested = requested;
            return answer;
        }
        if (gesture == Gesture::ZoomIn) {
            const PlotState zoomed = m_plot.state().showing(*m_requested);
            const PlotTransform after(zoomed);
            m_zoomSteps.zoomedIn(ranges, *m_requested, after.columnOf(x), after.rowOfValue(y));
        }
        requested = true;
        ranges = *m_requested;
    }
    return {requested, {}, false};
}

GestureAnswer TraceModel::zoomAtPixel(int steps, int column, int row)
{
    const std::optional<PlotRanges> ranges = rangesAhead();
    if (!ranges || steps == 0)
        return {};
    const PlotState picture = m_plot.state().showing(*ranges);
    const PlotTransform transform(picture);
    return zoomAbout(*ranges, transform.xAtColumn(column), transform.yAtRow(row), steps);
}

GestureAnswer TraceModel::zoomAtTrace(int steps)
{
    const std::optional<PlotRanges> ranges = rangesAhead();
    if (!ranges || steps == 0)
        return {};
    Extended x = (ranges->XMin + ranges->XMax) / 2;
    Extended y = (ranges->YMin + ranges->YMax) / 2;
    const std::optional<Extended> traceX = m_trace.x();
    if (traceX && inside(*traceX, ranges->XMin, ranges->XMax)) {
        x = *traceX;
        std::optional<double> value;
        if (const std::optional<PointOfInterest> &point = m_trace.point())
            value = shownValue(*point);
        else if (m_reading && m_reading->x == x)
            value = m_reading->y;
        else
            value = valueAt(m_view.calc(), tracedFunction(), x).y;
        if (value && inside(*value, ranges->YMin, ranges->YMax))
            y = *value;
    }
    return zoomAbout(*ranges, x, y, steps);
}

GestureAnswer TraceModel::dragBy(int columns, int rows)
{
    const std::optional<PlotRanges> ranges = rangesAhead();
    if (!ranges)
        return {};
    return requestShown(draggedBy(m_plot.state().showing(*ranges), columns, rows), Gesture::Move);
}

GestureAnswer TraceModel::moveByTenths(int xTenths, int yTenths)
{
    const std::optional<PlotRanges> ranges = rangesAhead();
    if (!ranges)
        return {};
    return requestShown(movedByTenths(*ranges, xTenths, yTenths), Gesture::Move);
}

GestureAnswer TraceModel::requestDefaultRanges()
{
    if (!m_plot.state().Cleared)
        return {};
    return requestShown(defaultRanges(), Gesture::Move);
}

ViewNews TraceModel::showRequestedRanges()
{
    if (!m_requested)
        return {};
    const PlotRanges ranges = *std::exchange(m_requested, std::nullopt);
    ViewNews news;
    try {
        m_failedDrawings = failedDrawingsText(m_plot.showRanges(ranges), m_plot.record());
    } catch (const BriselError &error) {
        // Ranges checked when they were asked for; the picture may have changed size since.
        m_failedDrawings = error.what();
    }
    pictureChanged();
    if (m_trace.column()) {
        TraceNews place = newsOfPlace();
        news.readout = std::move(place.readout);
    }
    news.notice = std::exchange(m_refusalShown, {});
    if (!m_failedDrawings.empty())
        news.notice += (news.notice.empty() ? "" : ". ") + m_failedDrawings;
    m_settling = true;
    return news;
}

// What the trace says of where it stands, without evaluating: its point, or its last reading.
std::string TraceModel::placeSpoken() const
{
    const char separator = m_view.decimalSeparator();
    if (const std::optional<PointOfInterest> &point = m_trace.point())
        return pointTexts(*point, m_trace.functions(), m_trace.traced(), separator).spoken;
    if (m_reading)
        return columnTexts(*m_reading, separator).spoken;
    return {};
}

// Told as the view is when it settles: the trace may have moved since it was shown.
std::string TraceModel::takeSettledNews()
{
    if (!std::exchange(m_settling, false) || !m_plot.state().Cleared)
        return {};
    std::string news = spokenRanges(m_plot.state().ranges(), m_view.decimalSeparator());
    for (const std::string &part : {placeSpoken(), m_failedDrawings}) {
        if (!part.empty())
            news += ". " + part;
    }
    return news;
}

std::optional<TraceTexts> TraceModel::readingAt(int column)
{
    const std::string function = rt::trim(m_view.functionText());
    if (function.empty() || !m_plot.state().Cleared)
        return std::nullopt;
    const PlotState &state = m_plot.state();
    return columnTexts(
        readAt(state, PlotTransform(state).xAtColumn(column), function, m_view.calc()),
        m_view.decimalSeparator());
}
