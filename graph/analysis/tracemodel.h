#pragma once

// TraceModel: what a window does with its plot's picture beyond drawing it. It keeps the
// gestures' queue of ranges to show, the trace (graph/analysis/trace.h) with the values it
// reads, and the search for the picture's points of interest, which runs in slices between
// the window's events, the traced drawing's points first. The keys that need points (`]`, `[`
// and the sound's intercepts) answer at once from the points found so far, after searching on
// for the traced drawing for a frame at most. The window turns keys, wheel and mouse into calls
// here and shows what they return: the read-out's texts and what a screen reader should hear.
//
// Reading at the trace evaluates the traced function as the mouse's read-out does (leaving x in
// the engine's variable x), but a failing evaluation is no error here: the trace tells that
// there is no value and why. Looking for the curve nearest a click leaves the engine as it was,
// as the search does; the trace then reads at the clicked column.

#include "graph/analysis/pointsofinterest.h"
#include "graph/analysis/trace.h"
#include "graph/analysis/tracetext.h"
#include "graph/plot/plot.h"
#include "graph/plot/plotgestures.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Clipboard;

// What a move of the trace shows and says. readout: the strip's new texts (none keeps them).
struct TraceNews
{
    std::optional<TraceTexts> readout;
    std::string spoken;
};

// The place of the trace as a sound: f there over the visible y range, and how far across the
// visible x range it lies (0 at the left edge, 1 at the right).
struct TracePlace
{
    double y = 0;
    double xFraction = 0;
};

// The traced drawing over the visible x range, for its audio trace.
struct TracedCurve
{
    std::string function;
    PlotRanges ranges;
    std::vector<Extended> interceptXs; // its x-intercepts, when the search has found them
};

// What became of a gesture. requested: its ranges wait for showRequestedRanges. refusal: why
// (part of) it cannot be shown ("더 확대할 수 없습니다"), to show in the read-out strip; empty
// when it can. tell: the refusal is news for a screen reader, not told since the last view the
// gestures asked for.
struct GestureAnswer
{
    bool requested = false;
    std::string refusal;
    bool tell = false;
};

// What showing the requested ranges brought: the trace's reading at the x it kept (none
// without a trace), and a notice to show over the read-out (the drawings that failed, a
// refusal since the ranges were asked for; empty when none).
struct ViewNews
{
    std::optional<TraceTexts> readout;
    std::string notice;
};

// A ring over a point of interest of the traced drawing, at a raster pixel (unrounded).
struct PointRing
{
    double column = 0;
    double row = 0;
    bool current = false; // the trace stands on it

    bool operator==(const PointRing &) const = default;
};

class TraceModel
{
public:
    // plot and view outlive the model; the view's calc() evaluates.
    TraceModel(Plot &plot, PlotView &view);
    ~TraceModel();

    const PlotTrace &trace() const { return m_trace; }

    // The plot's picture was drawn anew (a drawing, a clearing, new ranges, a new size): the
    // trace takes its functions and, unless they and the ranges are those already searched, a
    // new search for their points starts, the traced drawing's first, ending any search under
    // way.
    void pictureChanged();
    // Goes on with the search until deadline (at least one step of it), and the trace takes the
    // points found so far; true once all are known (at once when the picture has no
    // functions). The engine's state is as before.
    bool searchUntil(PointSearch::Clock::time_point deadline);
    bool searching() const;
    // How long a key that needs points searches on for the traced drawing before it answers
    // from what is found (10 ms at first); a test sets it longer to have every point found.
    void setKeySearchBudget(std::chrono::milliseconds budget) { m_keySearchBudget = budget; }

    // Gestures: each asks for ranges, rounded as a person would type them (roundedView), to be
    // shown once by showRequestedRanges; gestures that come before that read their pixels
    // against the ranges asked for. A view that cannot be shown is refused, the ranges asked
    // for staying as they were: a zoom in that the fields' 15 digits cannot show within half a
    // pixel, a range that collapses or one beyond the largest double, and a view whose values
    // the drawing cannot place in 32-bit rows at the picture's height or at any up to the
    // tallest (PlotView::tallestImageHeight). A zoom of several steps keeps the steps that can
    // be shown; a zoom out that takes back the last zoom in returns the ranges it started from
    // (ZoomSteps).
    std::optional<PlotRanges> rangesAhead() const;
    bool rangesRequested() const { return m_requested.has_value(); }
    GestureAnswer zoomAtPixel(int steps, int column, int row);
    // About the trace's x and its value there while they lie inside the ranges ahead, else
    // about their middle.
    GestureAnswer zoomAtTrace(int steps);
    GestureAnswer dragBy(int columns, int rows);
    GestureAnswer moveByTenths(int xTenths, int yTenths);
    GestureAnswer requestDefaultRanges();
    // Shows the ranges asked for (Plot::showRanges) and takes the new picture as
    // pictureChanged does; the trace, at the x it kept, reads there again. Nothing here opens
    // an error box: a drawing that fails is named in the notice, as a view that could not be
    // shown after all.
    ViewNews showRequestedRanges();
    // What a screen reader hears once the view shown last has settled: its ranges, the trace's
    // place and the drawings that failed, concisely; given once, then empty until a view is
    // shown again.
    std::string takeSettledNews();
    // A view was shown and its news not taken yet: the gestures have not paused since.
    bool viewSettling() const { return m_settling; }
    // The read-out at a raster column as the trace reads it (a failing evaluation reads as no
    // value, never as an error) for the function input's function; none without a function or
    // before the first clearing. For the pointer over a picture being dragged.
    std::optional<TraceTexts> readingAt(int column);

    // The trace's moves; each returns what to show and say.
    TraceNews moveTraceBy(int columns); // Left, Right (by 1, with Shift by 10)
    TraceNews moveTraceTo(int column); // Home, End
    // ] and [: to the traced drawing's next or previous point among those found, or "관심점을
    // 찾는 중입니다" while none is found there yet.
    TraceNews nextPoint(); // ]
    TraceNews previousPoint(); // [
    TraceNews chooseFunction(int step); // Up -1, Down +1
    // A click at a raster pixel: the drawing whose curve passes nearest, within reach pixels,
    // is traced and the trace moves to the column; nullopt when no curve passes that near.
    std::optional<TraceNews> pickCurve(int column, int row, int reach);
    // The point of the traced drawing whose ring lies within reach pixels of a raster pixel.
    std::optional<TraceTexts> ringNear(int column, int row, int reach) const;
    // Ctrl+C: the trace's place as "x<TAB>y" on the clipboard.
    TraceNews copyPlace(Clipboard &clipboard);

    std::vector<PointRing> rings() const;
    // Where the trace stands, for its tone; none without a value there.
    std::optional<TracePlace> place() const;
    // The traced drawing, or the function input's when the picture has none, with the
    // x-intercepts found so far; none before the first clearing or without any function.
    std::optional<TracedCurve> tracedCurve();

private:
    enum class Gesture { ZoomIn, ZoomOut, Move };
    GestureAnswer requestShown(const PlotRanges &exact, Gesture gesture);
    GestureAnswer zoomAbout(PlotRanges ranges, Extended x, Extended y, int steps);
    GestureAnswer accept(const PlotRanges &ranges);
    GestureAnswer refuse(const std::string &why);
    std::string placeSpoken() const;
    std::string tracedFunction() const;
    TraceNews readAtTrace();
    TraceNews newsOfPlace();
    TraceNews toPoint(bool forward);
    // Searches on, for the key budget at most, until the traced drawing's points are found.
    void searchForTraced();
    bool tracedSearched() const;
    void takePoints();

    struct Search;

    Plot &m_plot;
    PlotView &m_view;
    PlotTrace m_trace;
    std::optional<TraceReading> m_reading; // at the trace's column, while it is not on a point
    std::optional<PlotRanges> m_requested;
    ZoomSteps m_zoomSteps;
    std::string m_refusalTold; // the refusal told since the last ranges asked for
    std::string m_refusalShown; // a refusal since the ranges asked for, shown with them
    bool m_settling = false; // a view was shown and not yet told
    std::string m_failedDrawings; // of the view shown last
    std::unique_ptr<Search> m_search;
    std::chrono::milliseconds m_keySearchBudget;
};
