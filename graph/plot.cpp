#include "graph/plot.h"

#include "engine/expr.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <string_view>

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
    const Extended xMax = readRange(view, RangeField::XMax);
    if (xMax <= readRange(view, RangeField::XMin))
        view.setRangeText(
            RangeField::XMin, rt::formatGeneral(readRange(view, RangeField::XMax) - 1, sep));
    const Extended yMax = readRange(view, RangeField::YMax);
    if (yMax <= readRange(view, RangeField::YMin))
        view.setRangeText(
            RangeField::YMin, rt::formatGeneral(readRange(view, RangeField::YMax) - 1, sep));
}

// The transform of the last clearing. Columns are reckoned from the sample's offset s = x - XMin,
// as the drawing forms it, not from x; rows from the value f(x).
std::int32_t columnOfOffset(const PlotState &st, Extended s)
{
    return roundPixel(s * st.XScale);
}

std::int64_t rowOf(const PlotState &st, double y)
{
    return std::int64_t(st.ZeroRow) - roundPixel(static_cast<Extended>(y) * st.YScale);
}

// The inverse for the read-out: the x under a pixel column, multiplying first.
Extended xAtColumn(const PlotState &st, int column)
{
    return static_cast<Extended>(column) * st.XRange / st.ImageWidth + st.XMin;
}

Extended finiteOrOverflow(Extended value)
{
    if (!std::isfinite(value))
        throw EOverflow();
    return value;
}

// Fills in the transform from the four range values; throws without touching `next`'s
// meaning for the caller, who commits it only on success.
void computeTransform(PlotState &next)
{
    next.XRange = finiteOrOverflow(next.XMax - next.XMin);
    next.YRange = finiteOrOverflow(next.YMax - next.YMin);
    if (next.XRange <= 0)
        throw ERangeError("The x range is too narrow to plot");
    if (next.YRange <= 0)
        throw ERangeError("The y range is too narrow to plot");
    next.XStep = next.XRange / next.SampleCount;
    if (!(next.XStep > 0))
        throw ERangeError("The x range is too narrow to plot");
    next.XScale = finiteOrOverflow(next.ImageWidth / next.XRange);
    next.YScale = finiteOrOverflow(next.ImageHeight / next.YRange);
    next.ZeroColumn = columnOfOffset(next, -next.XMin);
    next.ZeroRow = roundPixel(next.ImageHeight + next.YMin * next.YScale);
}

// Blackens the raster at the size of the state and draws the grey axes; lines exclude their
// end point and are clipped to the raster.
void clearRaster(PlotRaster &raster, const PlotState &st)
{
    raster.reset(st.ImageWidth, st.ImageHeight);
    if (st.ZeroRow >= 0 && st.ZeroRow < st.ImageHeight) {
        for (int x = 0; x < st.ImageWidth; ++x)
            raster.setPixel(x, st.ZeroRow, axisGrey);
    }
    if (st.ZeroColumn >= 0 && st.ZeroColumn < st.ImageWidth) {
        for (int y = 0; y < st.ImageHeight; ++y)
            raster.setPixel(st.ZeroColumn, y, axisGrey);
    }
}

bool hasFunction(const std::string &text)
{
    return !rt::trim(text).empty();
}

// The text that sends x to the engine's variable x, "x=" and x's literal, written over one
// buffer for every sample, so that the drawing builds no string per sample.
class XAssignment
{
public:
    // The text for x, valid until the next write.
    std::string_view write(Extended x)
    {
        const char *end = rt::writeXLiteral(m_text.data() + prefixLength, x);
        return {m_text.data(), static_cast<std::size_t>(end - m_text.data())};
    }
    // The literal alone of a text that write returned.
    static std::string_view literalOf(std::string_view text) { return text.substr(prefixLength); }

private:
    static constexpr std::size_t prefixLength = 2;
    std::array<char, prefixLength + rt::xLiteralRoom> m_text {'x', '='};
};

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

} // namespace

// A fast path of rt::roundToInt32: the value's bits read in integer arithmetic, where
// rt::roundToInt32 calls the C library's floor and fmod; anything at or beyond 2^31 in
// magnitude, NaN and the infinities included, goes to it for its EInvalidOp. Must agree with it
// (graph/tests/plot_test.cpp holds the two together); pays in bench/drawing.sh, where every
// sample is rounded twice (a precise drawing of x * sin(x): 5.52 M instructions with it,
// 5.59 M without).
std::int32_t roundPixel(Extended v)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &v, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char *>(&v) + 8, 2);
    const int exponent = (signAndExponent & 0x7FFF) - 16383; // v = significand * 2^(exponent - 63)
    if (exponent < -1) // below one half, zero and subnormals included
        return 0;
    if (exponent > 30 || (significand >> 63) == 0)
        return rt::roundToInt32(v);
    // The integer part and the fraction as 64 bits, one half being 2^63.
    const std::uint64_t whole = exponent < 0 ? 0 : significand >> (63 - exponent);
    const std::uint64_t fraction = exponent < 0 ? significand : significand << (exponent + 1);
    constexpr std::uint64_t half = std::uint64_t(1) << 63;
    const std::uint64_t rounded = whole + (fraction > half || (fraction == half && (whole & 1)));
    const bool negative = signAndExponent >> 15;
    if (rounded > (negative ? std::uint64_t(1) << 31 : INT32_MAX))
        return rt::roundToInt32(v);
    return static_cast<std::int32_t>(negative ? -std::int64_t(rounded) : std::int64_t(rounded));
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

    computeTransform(next);
    next.Cleared = true;
    m_state = next;
    clearRaster(view.raster(), m_state);
    if (!clearOnly)
        DrawFunction();
}

void Plot::DrawFunction()
{
    PlotView &view = m_view;
    const std::string function = view.functionText();
    if (!hasFunction(function) || !m_state.Cleared)
        return;
    const PlotState st = m_state;
    const std::uint32_t rgb = resolveColor(view.graphColor());
    const bool progress = view.showProgress();
    TExprCalc &calc = view.calc();
    PlotRaster &raster = view.raster();

    // s grows by repeated addition in extended precision; which samples exist depends on the
    // rounding of those sums. The count bound and the advance check only guard against a
    // step that cannot move s; with a sound state they never fire.
    XAssignment assignment;
    Extended s = 0;
    for (int sample = 0; sample <= st.SampleCount && s <= st.XRange; ++sample) {
        const std::string_view text = assignment.write(s + st.XMin);
        calc.SetExpr(text);
        const std::optional<double> y = evaluateSample(calc, function);
        if (!y)
            return;
        const std::int64_t px = columnOfOffset(st, s);
        const std::int64_t py = rowOf(st, *y);
        view.samplePlotted(XAssignment::literalOf(text), px, py);
        if (px >= 0 && px < st.ImageWidth && py >= 0 && py < st.ImageHeight)
            raster.setPixel(static_cast<int>(px), static_cast<int>(py), rgb);
        if (progress)
            raster.repaintNow();
        const Extended next = s + st.XStep;
        if (!(next > s))
            return;
        s = next;
    }
}

std::optional<Readout> Plot::readoutAt(int column)
{
    PlotView &view = m_view;
    const std::string function = view.functionText();
    if (!hasFunction(function) || !m_state.Cleared || m_state.ImageWidth <= 0)
        return std::nullopt;
    const Extended x = finiteOrOverflow(xAtColumn(m_state, column));
    TExprCalc &calc = view.calc();
    XAssignment assignment;
    calc.SetExpr(assignment.write(x));
    calc.SetExpr(function);
    const char sep = view.decimalSeparator();
    return Readout {rt::formatGeneral(x, sep), rt::formatGeneral(calc.Answer(), sep)};
}
