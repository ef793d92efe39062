/*
 * Turns trace readings, points of interest, plot ranges and drawing failures into the texts that
 * the read-out strip shows, the clipboard takes and a screen reader speaks. Strip and clipboard
 * texts use rt::formatGeneral with all its digits. Spoken numbers go through spokenNumber with a
 * count of significant digits. For columns and ranges, digitsToTellApart derives that count from
 * the spacing to the neighbouring value. Points of interest use the fixed pointDigits. The
 * functions keep no state and depend only on their arguments.
 */
#include "graph/analysis/tracetext.h"

#include "graph/analysis/trace.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <algorithm>
#include <cmath>

namespace {

// A point of interest is spoken with this many significant digits: enough for a root such as
// 1.41421 to be recognised, few enough to be heard at once.
constexpr int pointDigits = 6;
// The bounds within which digitsToTellApart clamps its count.
constexpr int leastDigits = 3;
constexpr int mostDigits = 15;

std::string spokenNumber(Extended value, int digits, char separator)
{
    return rt::formatSignificant(value, digits, separator);
}

} // namespace

int digitsToTellApart(Extended value, Extended spacing)
{
    // log10 of 0 is -inf, so a zero value, a zero spacing, a negative spacing, a NaN or an
    // infinity falls back to the least count; the negated test also catches a NaN spacing.
    if (value == 0 || !(spacing > 0) || !std::isfinite(value) || !std::isfinite(spacing))
        return leastDigits;
    const long double valuePlace = std::floor(std::log10(std::fabs(value)));
    const long double spacingPlace = std::floor(std::log10(spacing));
    // The count runs from value's leading decimal place down to spacing's. For value 1.414 and
    // spacing 0.01 it is 0 - (-2) + 1 = 3; for 123.456 and 0.001 it is 2 - (-3) + 1 = 6. For 0.5
    // and 10 it is -1 - 1 + 1 = -1, which is raised to 3.
    const long double digits = valuePlace - spacingPlace + 1;
    return static_cast<int>(std::clamp<long double>(digits, leastDigits, mostDigits));
}

TraceTexts columnTexts(const TraceReading &reading, char separator)
{
    TraceTexts texts;
    texts.x = rt::formatGeneral(reading.x, separator);
    const std::string spokenX
        = "x " + spokenNumber(reading.x, digitsToTellApart(reading.x, reading.xSpacing), separator);
    // Without a value, both the strip and the speech carry reading.failure where y would be.
    if (!reading.y) {
        texts.y = "값 없음";
        texts.readout = "x = " + texts.x + ", f(x) 값 없음: " + reading.failure;
        texts.spoken = spokenX + ", 값 없음, " + reading.failure;
        return texts;
    }
    texts.y = rt::formatGeneral(*reading.y, separator);
    texts.readout = "x = " + texts.x + ", f(x) = " + texts.y;
    // The y digits come from yChange; a yChange of 0 hits the guard and gives 3 digits.
    texts.spoken = spokenX + ", y "
        + spokenNumber(*reading.y, digitsToTellApart(*reading.y, reading.yChange), separator);
    return texts;
}

TraceTexts pointTexts(const PointOfInterest &point, const std::vector<std::string> &functions,
    int traced, char separator)
{
    std::string kind = pointKindLabel(point.kind);
    // The function on the other side of the intersection: otherFunction when the point was found
    // on the traced function, function otherwise.
    const int other = point.function == traced ? point.otherFunction : point.function;
    std::string spokenKind = kind;
    // A name is added only for an index inside functions; otherwise the kind is spoken alone.
    if (point.kind == PointKind::Intersection && other >= 0
        && other < static_cast<int>(functions.size()))
        spokenKind += " " + functions[static_cast<std::size_t>(other)];

    TraceTexts texts;
    texts.x = rt::formatGeneral(point.x, separator);
    const std::string y = rt::formatGeneral(shownValue(point), separator);
    texts.y = y + " (" + kind + ")";
    texts.readout = spokenKind + ": x = " + texts.x + ", f(x) = " + y;
    texts.spoken = spokenKind + ", x " + spokenNumber(point.x, pointDigits, separator) + ", y "
        + spokenNumber(shownValue(point), pointDigits, separator);
    return texts;
}

std::string tracedFunctionText(const std::vector<std::string> &functions, int traced)
{
    if (traced < 0 || traced >= static_cast<int>(functions.size()))
        return "그린 함수 없음";
    // The position is 1-based: traced 0 of two functions gives "1/2".
    return functions[static_cast<std::size_t>(traced)] + " (그래프 " + std::to_string(traced + 1)
        + "/" + std::to_string(functions.size()) + ")";
}

std::string copiedPointText(Extended x, double y, char separator)
{
    return rt::formatGeneral(x, separator) + '\t' + rt::formatGeneral(y, separator);
}

namespace {

std::string spokenRange(const char *axis, Extended low, Extended high, char separator)
{
    // A hundredth of the axis range serves as the spacing. For x from -10 to 10 the spacing is
    // 0.2, so -10 gets 1 - (-1) + 1 = 3 digits; an empty range gives 3.
    const Extended spacing = (high - low) / 100;
    return std::string(axis) + " 범위 "
        + spokenNumber(low, digitsToTellApart(low, spacing), separator) + " ~ "
        + spokenNumber(high, digitsToTellApart(high, spacing), separator);
}

} // namespace

std::string spokenRanges(const PlotRanges &ranges, char separator)
{
    return spokenRange("x", ranges.XMin, ranges.XMax, separator) + ", "
        + spokenRange("y", ranges.YMin, ranges.YMax, separator);
}

std::string failedDrawingsText(
    const std::vector<DrawingFailure> &failures, const PlotRecord &record)
{
    std::vector<std::string> named;
    for (const DrawingFailure &failure : failures) {
        // A failure whose drawing index lies beyond record names nothing.
        if (failure.drawing >= record.size())
            continue;
        std::string function = rt::trim(record[failure.drawing].function);
        // Names are kept once each, in the order of their first failure, and trimmed before
        // comparing.
        if (std::find(named.begin(), named.end(), function) == named.end())
            named.push_back(std::move(function));
    }
    if (named.empty())
        return {};
    std::string text = "다 그리지 못한 함수: ";
    for (std::size_t i = 0; i < named.size(); ++i)
        text += (i > 0 ? ", " : "") + named[i];
    // failures has at least one entry here, since named does. Only the first failure's message is
    // appended.
    return text + " (" + failures.front().message + ")";
}
