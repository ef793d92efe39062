#include "graph/plot/plot.h"

#include "engine/expr.h"
#include "graph/plot/plotline.h"
#include "graph/plot/xassignment.h"
#include "runtime/finite.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

namespace {

constexpr std::uint32_t axisGrey = 0x808080;

Extended readRange(const PlotView &view, RangeField field)
{
    return rt::strToFloat(view.rangeText(field), view.decimalSeparator());
}

// A minimum that is not below its maximum becomes maximum - 1; each field is read afresh.
void orderRanges(PlotView &view)
{
    const char sep = view.decimalSeparator();
    for (const auto &[minimum, maximum] :
        {std::pair(RangeField::XMin, RangeField::XMax), {RangeField::YMin, RangeField::YMax}}) {
        const Extended max = readRange(view, maximum);
        if (const auto text = correctedMinimumText(readRange(view, minimum), max, sep))
            view.setRangeText(minimum, *text);
    }
}

// How the clearing places the axes: as the range fields' clearing does, which throws EInvalidOp
// for a position beyond 32 bits, or, for ranges a gesture shows, anywhere off the picture.
enum class AxisRule { Within32Bits, FarOffThePicture };

// Fills in the transform from the four range values; throws without touching `next`'s
// meaning for the caller, who commits it only on success.
void computeTransform(PlotState &next, AxisRule axes)
{
    next = next.showing(next.ranges());
    rt::finiteOrThrow(next.XRange);
    rt::finiteOrThrow(next.YRange);
    if (next.XRange <= 0)
        throw ERangeError("The x range is too narrow to plot");
    if (next.YRange <= 0)
        throw ERangeError("The y range is too narrow to plot");
    next.XStep = next.XRange / next.StepCount;
    if (!(next.XStep > 0))
        throw ERangeError("The x range is too narrow to plot");
    rt::finiteOrThrow(next.XScale);
    rt::finiteOrThrow(next.YScale);
    const Extended zeroColumn = -next.XMin * next.XScale;
    const Extended zeroRow = next.ImageHeight + next.YMin * next.YScale;
    if (axes == AxisRule::Within32Bits) {
        next.ZeroColumn = roundPixel(zeroColumn);
        next.ZeroRow = roundPixel(zeroRow);
    } else {
        next.ZeroColumn = axisPixel(zeroColumn);
        next.ZeroRow = axisPixel(zeroRow);
    }
}

// Blackens the raster at the size of the state and draws the grey axes; lines exclude their
// end point and are clipped to the raster.
void clearRaster(PlotRaster &raster, const PlotState &st)
{
    raster.reset(st.ImageWidth, st.ImageHeight);
    if (st.ZeroRow >= 0 && st.ZeroRow < st.ImageHeight) {
        for (int x = 0; x < st.ImageWidth; ++x)
            raster.setPixel(x, static_cast<int>(st.ZeroRow), axisGrey);
    }
    if (st.ZeroColumn >= 0 && st.ZeroColumn < st.ImageWidth) {
        for (int y = 0; y < st.ImageHeight; ++y)
            raster.setPixel(static_cast<int>(st.ZeroColumn), y, axisGrey);
    }
}

bool hasFunction(const std::string &text)
{
    return !rt::trim(text).empty();
}

// f at the sample, or nullopt when the evaluation throws (the drawing then ends silently).
std::optional<double> evaluateSample(TExprCalc &calc, const std::string &function)
{
    try {
        calc.SetExpr(function);
        return calc.Answer();
    } catch (const BriselError &) {
        return std::nullopt;
    }
}

// A gesture's range value as its field will show it: written in the general number format and
// read back from that text.
Extended asFieldShowsIt(Extended value, char separator)
{
    return rt::strToFloat(rt::formatGeneral(rt::finiteOrThrow(value), separator), separator);
}

} // namespace

std::optional<std::string> correctedMinimumText(
    Extended minimum, Extended maximum, char decimalSeparator)
{
    if (maximum > minimum)
        return std::nullopt;
    return rt::formatGeneral(maximum - 1, decimalSeparator);
}

void Plot::setSampleCount(int count)
{
    if (count > 0)
        m_state.SampleCount = count;
}

void Plot::ResetPlot(bool clearOnly)
{
    PlotView &view = m_view;
    if (!hasFunction(view.functionText()))
        return;
    PlotState next = m_state;
    next.ImageWidth = std::max(0, view.imageClientWidth());
    next.ImageHeight = std::max(0, view.imageClientHeight());

    // The four values are read even when the ordering failed; an error of that reading
    // replaces the ordering's, as it is the later one.
    std::exception_ptr orderError;
    try {
        orderRanges(view);
    } catch (...) {
        orderError = std::current_exception();
    }
    next.XMin = readRange(view, RangeField::XMin);
    next.XMax = readRange(view, RangeField::XMax);
    next.YMax = readRange(view, RangeField::YMax);
    next.YMin = readRange(view, RangeField::YMin);
    if (orderError)
        std::rethrow_exception(orderError);

    next.StepCount = next.SampleCount;
    const bool gestureView = m_gestureView == next.ranges();
    computeTransform(next, gestureView ? AxisRule::FarOffThePicture : AxisRule::Within32Bits);
    clearWith(next);
    m_record.clear();
    if (!clearOnly)
        DrawFunction();
}

void Plot::clearWith(PlotState next)
{
    next.Cleared = true;
    m_state = next;
    clearRaster(m_view.raster(), m_state);
}

void Plot::DrawFunction()
{
    const std::string function = m_view.functionText();
    if (!hasFunction(function) || !m_state.Cleared)
        return;
    m_record.push_back({function, m_view.graphColor(), m_state.StepCount, m_view.joinSamples()});
    draw(m_record.back());
}

void Plot::draw(const Drawing &drawing)
{
    const PlotState st = m_state;
    const PlotTransform transform(st);
    const std::uint32_t rgb = resolveColor(drawing.color);
    const bool progress = m_view.showProgress();
    TExprCalc &calc = m_view.calc();
    PlotRaster &raster = m_view.raster();
    // For the clearing's own count this is XStep, the same quotient.
    const Extended step = st.XRange / drawing.sampleCount;

    // s grows by repeated addition in extended precision; which samples exist depends on the
    // rounding of those sums. The count bound and the advance check only guard against a
    // step that cannot move s; with a sound state they never fire.
    XAssignment assignment;
    std::optional<PlacedSample> previous;
    Extended s = 0;
    for (int sample = 0; sample <= drawing.sampleCount && s <= st.XRange; ++sample) {
        const std::string_view text = assignment.write(s + st.XMin);
        calc.SetExpr(text);
        const std::optional<double> y = evaluateSample(calc, drawing.function);
        if (!y)
            return;
        const PlacedSample placed {transform.columnOfOffset(s), transform.rowOf(*y), calc.Valid()};
        m_view.samplePlotted(XAssignment::literalOf(text), placed.column, placed.row);
        if (drawing.joined && previous && joinsSamples(*previous, placed, st.ImageHeight))
            drawLine(raster, st.ImageWidth, st.ImageHeight, *previous, placed, rgb);
        if (placed.column >= 0 && placed.column < st.ImageWidth && placed.row >= 0
            && placed.row < st.ImageHeight)
            raster.setPixel(static_cast<int>(placed.column), static_cast<int>(placed.row), rgb);
        if (progress)
            raster.repaintNow();
        previous = placed;
        const Extended next = s + step;
        if (!(next > s))
            return;
        s = next;
    }
}

std::optional<Readout> Plot::readoutAt(int column)
{
    const std::string function = m_view.functionText();
    if (!hasFunction(function) || !m_state.Cleared || m_state.ImageWidth <= 0)
        return std::nullopt;
    const Extended x = rt::finiteOrThrow(PlotTransform(m_state).xAtColumn(column));
    TExprCalc &calc = m_view.calc();
    XAssignment assignment;
    calc.SetExpr(assignment.write(x));
    calc.SetExpr(function);
    const char sep = m_view.decimalSeparator();
    return Readout {
        rt::formatGeneral(x, sep), rt::formatGeneral(calc.Answer(), sep), calc.Answer()};
}

std::vector<DrawingFailure> Plot::showRanges(const PlotRanges &ranges)
{
    const char sep = m_view.decimalSeparator();
    PlotState next = m_state;
    next.ImageWidth = std::max(0, m_view.imageClientWidth());
    next.ImageHeight = std::max(0, m_view.imageClientHeight());
    next.XMin = asFieldShowsIt(ranges.XMin, sep);
    next.XMax = asFieldShowsIt(ranges.XMax, sep);
    next.YMin = asFieldShowsIt(ranges.YMin, sep);
    next.YMax = asFieldShowsIt(ranges.YMax, sep);
    next.StepCount = next.SampleCount;
    computeTransform(next, AxisRule::FarOffThePicture);

    m_view.setRangeText(RangeField::XMin, rt::formatGeneral(next.XMin, sep));
    m_view.setRangeText(RangeField::XMax, rt::formatGeneral(next.XMax, sep));
    m_view.setRangeText(RangeField::YMin, rt::formatGeneral(next.YMin, sep));
    m_view.setRangeText(RangeField::YMax, rt::formatGeneral(next.YMax, sep));
    clearWith(next);
    m_gestureView = next.ranges();
    const bool joined = m_view.joinSamples();
    std::vector<DrawingFailure> failures;
    for (std::size_t i = 0; i < m_record.size(); ++i) {
        Drawing &drawing = m_record[i];
        drawing.sampleCount = next.StepCount;
        drawing.joined = joined;
        try {
            draw(drawing);
        } catch (const BriselError &error) {
            failures.push_back({i, error.what()});
        }
    }
    return failures;
}
