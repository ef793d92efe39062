/*
 * Connects the PlotTrace to the plot and its view. pictureChanged passes each new picture to the
 * trace and starts a PointSearch, or reuses one for the same functions and ranges. searchUntil
 * drives that search in time slices, and key handlers push it further under a short budget when
 * they need the traced function's points. The key handlers move the trace and return TraceNews,
 * texts for display plus a spoken line. m_reading holds the last column reading, so copying and
 * place reports use the same value that was announced; any new point or picture clears it.
 */
#include "graph/analysis/tracemodel.h"

#include "graph/analysis/tracereading.h"
#include "graph/plot/plotrecord.h"
#include "ports/clipboard.h"
#include "runtime/numread.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The search of one picture's functions over its ranges; once finished, its points.
struct TraceModel::Search
{
    // The functions and ranges identify which picture this search belongs to.
    std::vector<std::string> functions;
    PlotRanges ranges;
    // Set while the search runs; once it finishes, its results move into points.
    std::optional<PointSearch> running;
    std::vector<PointOfInterest> points;
};

namespace {

// How long a key that needs points searches on for them: well under a frame, so that the key is
// answered within a frame or two even while a long function is searched, and long enough for
// the whole search of most pictures (a few milliseconds each).
constexpr std::chrono::milliseconds keySearchBudget {10};

// Whether two states show the same picture to the trace: the same ranges at the same size.
bool samePicture(const PlotState &a, const PlotState &b)
{
    // The height counts too, because rows of point rings depend on it.
    return a.Cleared == b.Cleared && a.ranges() == b.ranges() && a.ImageWidth == b.ImageWidth
        && a.ImageHeight == b.ImageHeight;
}

// A place of the trace with its value.
struct ValuedPlace
{
    Extended x = 0;
    double y = 0;
};

// Where the trace stands, with its value: its point of interest, else its last reading when
// that has a value; none otherwise.
std::optional<ValuedPlace> valuedPlace(
    const PlotTrace &trace, const std::optional<TraceReading> &reading)
{
    if (const std::optional<PointOfInterest> &point = trace.point())
        return ValuedPlace {point->x, shownValue(*point)};
    if (reading && reading->y)
        return ValuedPlace {reading->x, *reading->y};
    return std::nullopt;
}

} // namespace

TraceModel::TraceModel(Plot &plot, PlotView &view)
    : m_plot(plot)
    , m_view(view)
    , m_keySearchBudget(keySearchBudget)
{ }

TraceModel::~TraceModel() = default;

void TraceModel::pictureChanged()
{
    const PlotState &state = m_plot.state();
    std::vector<std::string> functions = drawnFunctions(m_plot.record());
    // Returning early here keeps the reading and the trace's points when nothing visible has
    // changed.
    if (samePicture(state, m_trace.state()) && functions == m_trace.functions())
        return;
    m_reading.reset();
    m_trace.setPicture(state, functions);
    const PlotRanges ranges = state.ranges();
    // When only the size changed, the search done so far still applies and is handed over again.
    if (m_search && m_search->functions == functions && m_search->ranges == ranges) {
        if (m_search->running)
            m_trace.setPoints(m_search->running->pointsSoFar(), false);
        else
            m_trace.setPoints(m_search->points);
        return;
    }
    m_search = std::make_unique<Search>(Search {std::move(functions), ranges, {}, {}});
    // A search starts only on a cleared picture that has functions; otherwise the trace gets an
    // empty, complete point list.
    if (state.Cleared && !m_search->functions.empty())
        m_search->running.emplace(m_search->functions, ranges, m_trace.traced());
    else
        m_trace.setPoints({});
}

bool TraceModel::searchUntil(PointSearch::Clock::time_point deadline)
{
    // Returns true when there is nothing left to search, so a caller can stop polling.
    if (!searching())
        return true;
    m_search->running->advanceUntil(m_view.calc(), deadline);
    takePoints();
    return !searching();
}

// The trace takes the points found so far; a finished search ends.
void TraceModel::takePoints()
{
    // Called only while a search is running.
    PointSearch &running = *m_search->running;
    if (!running.finished()) {
        m_trace.setPoints(running.pointsSoFar(), false);
        return;
    }
    m_search->points = running.points();
    m_search->running.reset();
    m_trace.setPoints(m_search->points);
}

bool TraceModel::searching() const
{
    return m_search && m_search->running;
}

bool TraceModel::tracedSearched() const
{
    // With no search running, all points known so far count as searched.
    return !searching() || m_search->running->finishedFor(m_trace.traced());
}

void TraceModel::searchForTraced()
{
    if (tracedSearched())
        return;
    const PointSearch::Clock::time_point deadline = PointSearch::Clock::now() + m_keySearchBudget;
    // Advances for at most keySearchBudget, stopping early once the traced function's points are
    // all found. The count passed to the callback is ignored.
    m_search->running->advanceWhile(m_view.calc(), [this, deadline](long) {
        return !tracedSearched() && PointSearch::Clock::now() < deadline;
    });
    takePoints();
}

std::string TraceModel::tracedFunction() const
{
    const int traced = m_trace.traced();
    // When the picture has no functions, the view's function text is read instead.
    if (traced >= 0)
        return m_trace.functions()[static_cast<std::size_t>(traced)];
    return rt::trim(m_view.functionText());
}

TraceNews TraceModel::readAtTrace()
{
    const std::string function = tracedFunction();
    if (!m_trace.x() || function.empty()) {
        m_reading.reset();
        return {};
    }
    // The reading is kept so that copyPlace and place report the same value.
    m_reading = readAt(m_trace.state(), *m_trace.x(), function, m_view.calc());
    const TraceTexts texts = columnTexts(*m_reading, m_view.decimalSeparator());
    return {texts, texts.spoken};
}

TraceNews TraceModel::newsOfPlace()
{
    if (const std::optional<PointOfInterest> &point = m_trace.point()) {
        // A point's own texts are used, and the column reading is dropped because valuedPlace
        // prefers the point.
        m_reading.reset();
        const TraceTexts texts
            = pointTexts(*point, m_trace.functions(), m_trace.traced(), m_view.decimalSeparator());
        return {texts, texts.spoken};
    }
    return readAtTrace();
}

TraceNews TraceModel::moveTraceBy(int columns)
{
    // Moves are ignored on a picture that is not cleared, since it has no columns to stand on.
    if (!m_trace.state().Cleared)
        return {};
    m_trace.moveBy(columns);
    return readAtTrace();
}

TraceNews TraceModel::moveTraceTo(int column)
{
    if (!m_trace.state().Cleared)
        return {};
    m_trace.moveTo(column);
    return readAtTrace();
}

TraceNews TraceModel::nextPoint()
{
    return toPoint(true);
}

TraceNews TraceModel::previousPoint()
{
    return toPoint(false);
}

// From the points found so far: while the traced drawing is still searched, one found beyond
// the trace is the answer, and none yet is no answer either way.
TraceNews TraceModel::toPoint(bool forward)
{
    if (m_trace.functions().empty())
        return {std::nullopt, "그린 함수 없음"};
    searchForTraced();
    if (!(forward ? m_trace.nextPoint() : m_trace.previousPoint())) {
        // A missing point while the search is still running is reported as a search in progress,
        // not as no point.
        if (!tracedSearched())
            return {std::nullopt, "관심점을 찾는 중입니다"};
        return {std::nullopt, forward ? "다음 관심점 없음" : "이전 관심점 없음"};
    }
    return newsOfPlace();
}

TraceNews TraceModel::chooseFunction(int step)
{
    const bool changed = m_trace.chooseFunction(step);
    // The function's text is spoken even when the choice did not change, so the key at an end
    // still gets an answer.
    const std::string spoken = tracedFunctionText(m_trace.functions(), m_trace.traced());
    if (!changed)
        return {std::nullopt, spoken};
    TraceNews news = newsOfPlace();
    news.spoken = spoken;
    return news;
}

std::optional<TraceNews> TraceModel::pickCurve(int column, int row, int reach)
{
    const std::vector<std::string> &functions = m_trace.functions();
    if (!m_trace.state().Cleared)
        return std::nullopt;
    std::optional<double> nearest;
    int picked = -1;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const std::optional<double> distance
            = curveDistance(m_trace.state(), functions[i], column, row, reach, m_view.calc());
        // The comparison is strict, so on a tie the earlier function is kept; functions with no
        // distance within reach are skipped.
        if (distance && (!nearest || *distance < *nearest)) {
            nearest = distance;
            picked = static_cast<int>(i);
        }
    }
    if (picked < 0)
        return std::nullopt;
    m_trace.trace(picked);
    m_trace.moveTo(column);
    TraceNews news = readAtTrace();
    news.spoken = tracedFunctionText(functions, picked);
    return news;
}

std::vector<PointRing> TraceModel::rings() const
{
    std::vector<PointRing> rings;
    if (!m_trace.state().Cleared)
        return rings;
    const PlotTransform transform(m_trace.state());
    for (const PointOfInterest &point : m_trace.tracedPoints()) {
        const double column = double(transform.columnOf(point.x));
        const double row = double(transform.rowOfValue(shownValue(point)));
        // Points whose position cannot be placed on the raster get no ring.
        if (std::isfinite(column) && std::isfinite(row))
            rings.push_back({column, row, m_trace.point() == point});
    }
    return rings;
}

std::optional<TraceTexts> TraceModel::ringNear(int column, int row, int reach) const
{
    if (!m_trace.state().Cleared)
        return std::nullopt;
    const PlotTransform transform(m_trace.state());
    std::optional<PointOfInterest> nearest;
    double nearestDistance = 0;
    for (const PointOfInterest &point : m_trace.tracedPoints()) {
        const double distance = std::hypot(double(transform.columnOf(point.x)) - column,
            double(transform.rowOfValue(shownValue(point))) - row);
        // The nearest point within reach, measured as a straight-line distance in pixels, wins.
        if (distance <= reach && (!nearest || distance < nearestDistance)) {
            nearest = point;
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return std::nullopt;
    return pointTexts(*nearest, m_trace.functions(), m_trace.traced(), m_view.decimalSeparator());
}

TraceNews TraceModel::copyPlace(Clipboard &clipboard)
{
    const std::optional<ValuedPlace> at = valuedPlace(m_trace, m_reading);
    if (!at)
        return {std::nullopt, "복사할 값이 없습니다"};
    clipboard.setText(copiedPointText(at->x, at->y, m_view.decimalSeparator()));
    return {std::nullopt, "복사함"};
}

std::optional<TracePlace> TraceModel::place() const
{
    const PlotState &state = m_trace.state();
    if (!state.Cleared)
        return std::nullopt;
    const std::optional<ValuedPlace> at = valuedPlace(m_trace, m_reading);
    if (!at)
        return std::nullopt;
    // The x is given as a fraction of the range, clamped to 0 to 1; for example, with XMin -10 and
    // XRange 20, an x of 5 gives 0.75.
    return TracePlace {
        at->y, double(std::clamp<Extended>((at->x - state.XMin) / state.XRange, 0, 1))};
}

std::optional<TracedCurve> TraceModel::tracedCurve()
{
    const std::string function = tracedFunction();
    // This uses the plot's current state, not the trace's, so it reflects the latest picture.
    if (!m_plot.state().Cleared || function.empty())
        return std::nullopt;
    TracedCurve curve {function, m_plot.state().ranges(), {}};
    // The search is pushed only within the key budget, so the intercepts may still be incomplete.
    searchForTraced();
    for (const PointOfInterest &point : m_trace.tracedPoints()) {
        // Only the traced function's own x-intercepts are collected; intersections with other
        // functions are left out.
        if (point.kind == PointKind::XIntercept && point.function == m_trace.traced())
            curve.interceptXs.push_back(point.x);
    }
    return curve;
}
