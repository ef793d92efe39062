#pragma once

// The plot of the graph window: the state of its last clearing with the paired transform
// (graph/plot/plotstate.h), the clearing with axes (ResetPlot), the point-by-point drawing of the
// function (DrawFunction), the read-out at a pixel column, the record of the drawings since the
// clearing (graph/plot/plotrecord.h) and the showing of new ranges with that record drawn again.
// Everything here is plain C++; the window shows itself to the plot through PlotView and hands
// in its raster through PlotRaster.
//
// Errors are not caught here (except the evaluation of a sample): they leave the operations as
// BriselError subclasses for the application's error box.

#include "graph/plot/plotraster.h"
#include "graph/plot/plotrecord.h"
#include "graph/plot/plotstate.h"
#include "graph/plot/wincolor.h"
#include "runtime/errors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TExprCalc;

// The four range fields: the x range (re1, re3) and the y range (re4, re2) of the plot.
enum class RangeField { XMin, XMax, YMin, YMax };

// The text a range's minimum field takes when the clearing orders the ranges: maximum - 1 in
// the general number format when minimum is not below maximum, else nullopt (no change).
std::optional<std::string> correctedMinimumText(
    Extended minimum, Extended maximum, char decimalSeparator);

// Default texts of the fields.
inline constexpr char defaultFunctionText[] = "x * sin(x)";
inline constexpr char defaultXMinText[] = "-10";
inline constexpr char defaultXMaxText[] = "10";
inline constexpr char defaultYMinText[] = "-10";
inline constexpr char defaultYMaxText[] = "10";

// The plot image's client size in a graph window of its first size (465 x 421), which is also
// the command line's default picture.
inline constexpr int defaultImageWidth = 451;
inline constexpr int defaultImageHeight = 205;

// What the plot needs of the window. Every getter is read at the moment of use.
class PlotView
{
public:
    virtual ~PlotView() = default;
    // The function input (Fed), unchanged (not trimmed).
    virtual std::string functionText() const = 0;
    // The graph colour (cl): the colour the points are plotted in.
    virtual WinColor graphColor() const = 0;
    // Whether the option "그리는 과정 보기" (show the drawing process, N16) is checked.
    virtual bool showProgress() const = 0;
    // Whether the option "점 잇기" (join the samples by lines) is checked.
    virtual bool joinSamples() const { return false; }
    // Client size of the plot image (Im), in pixels.
    virtual int imageClientWidth() const = 0;
    virtual int imageClientHeight() const = 0;
    // The plot image's height in the largest window the screens hold, in pixels: the gestures
    // keep their views drawable at every height up to it, so that a window made larger
    // (maximised) draws the view it shows.
    virtual int tallestImageHeight() const { return imageClientHeight(); }
    // The text of a range field, read as the user left it.
    virtual std::string rangeText(RangeField field) const = 0;
    virtual void setRangeText(RangeField field, const std::string &text) = 0;
    virtual PlotRaster &raster() = 0;
    // The window's own expression component (xC).
    virtual TExprCalc &calc() = 0;
    // The decimal separator of the user's number settings, for the range fields and labels.
    virtual char decimalSeparator() const { return '.'; }
    // Called for every sample that was evaluated and rounded, before its pixel is set (inside
    // the raster or not): the x literal sent to the engine (the text lives until the call
    // returns) and the pixel column and row.
    virtual void samplePlotted(std::string_view xLiteral, std::int64_t px, std::int64_t py)
    {
        (void)xLiteral;
        (void)px;
        (void)py;
    }
};

// A range whose ends cannot be told apart in extended precision (x from 1E30 to 1E30: the
// corrected minimum 1E30 - 1 rounds back to 1E30) or whose step cannot advance the sample.
class ERangeError : public BriselError
{
public:
    using BriselError::BriselError;
    const char *className() const noexcept override { return "ERangeError"; }
};

// The read-out at a column: the texts of the labels for x and f(x) (Lx, Ly), and f(x).
struct Readout
{
    std::string x;
    std::string y;
    double value = 0;
};

// A drawing of the record that failed when it was drawn again: its index in the record and the
// message of the error that ended it.
struct DrawingFailure
{
    std::size_t drawing = 0;
    std::string message;

    bool operator==(const DrawingFailure &) const = default;
};

// The plot of one graph window (the command line's plot makes its own). Its two drawing
// operations keep the names the whole program knows them by, ResetPlot and DrawFunction.
class Plot
{
public:
    // view outlives the plot.
    explicit Plot(PlotView &view)
        : m_view(view)
    { }

    const PlotState &state() const { return m_state; }
    // The drawings on the picture since the last clearing, in order.
    const PlotRecord &record() const { return m_record; }
    // Sets SampleCount (a count below 1 is ignored); it applies from the next clearing.
    void setSampleCount(int count);

    // Clears the plot and, unless clearOnly (the clear button, whose Tag is 1), draws the
    // function. Does nothing when the trimmed function text is empty. Orders the range fields
    // (a minimum not below its maximum becomes maximum - 1, written into its field), reads
    // them, computes the transform, resizes and blackens the raster and draws the grey axes.
    // Throws EConvertError for a range field that holds no number, ERangeError for a collapsed
    // range, EInvalidOp when the axis position cannot be rounded to 32 bits, EOverflow when a
    // range or scale overflows; in every such case the earlier plot state stays whole and the
    // picture is not touched. Errors of the drawing pass through. While the fields show the
    // ranges that showRanges showed last (a view the gestures reached, perhaps zoomed far in
    // away from the axes), the axes are placed as showRanges places them, anywhere off the
    // picture: such a view is cleared and drawn at any size (a window made larger).
    void ResetPlot(bool clearOnly);

    // Draws the function over the present picture with the state of the last clearing, one
    // pixel per sample in the graph colour (joined by lines when the view asks for it), and
    // notes the drawing in the record. Does nothing when the trimmed function text is empty or
    // no clearing has happened yet. A sample whose evaluation throws ends the drawing silently;
    // an error sending x to the engine, and EInvalidOp when a pixel coordinate cannot be
    // rounded to 32 bits, end it and pass through. Always ends.
    void DrawFunction();

    // The read-out at pixel column `column`: x = column * XRange / ImageWidth + XMin, then f(x)
    // through the engine (leaving x in its variable x). nullopt when the trimmed function text
    // is empty or no clearing has happened (the labels keep their texts). Errors pass through.
    std::optional<Readout> readoutAt(int column);

    // Shows new ranges, as every gesture ends: each is written into its field in the general
    // number format and read back from that text, the picture is cleared with the values read
    // (axes included, whatever the function input holds; an axis off the picture is not drawn
    // however far off it lies) and every drawing of the record is drawn again in order, each
    // with its own function and colour and with the options in force: the sample count (now
    // the state's StepCount) and the joining, which the record then holds. A drawing that
    // fails ends as DrawFunction's would, and the others are drawn all the same; the failures
    // are returned in the record's order. Throws, with fields and picture untouched,
    // ERangeError when a range collapses in the fields' 15 digits (zoomed in too far) and
    // EOverflow when it does not fit them.
    std::vector<DrawingFailure> showRanges(const PlotRanges &ranges);

private:
    void clearWith(PlotState next);
    void draw(const Drawing &drawing);

    PlotView &m_view;
    PlotState m_state;
    PlotRecord m_record;
    std::optional<PlotRanges> m_gestureView; // the ranges showRanges showed last
};
