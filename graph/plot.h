#pragma once

// The plot of the graph window: the state of its last clearing (the coordinate transform), the
// clearing with axes (ResetPlot), the point-by-point drawing of the function (DrawFunction)
// and the read-out under the mouse. Everything here is plain C++; the window shows itself to
// the plot through PlotView and hands in its raster through PlotRaster.
//
// Errors are not caught here (except the evaluation of a sample): they leave the operations as
// BriselError subclasses for the application's error box.

#include "graph/wincolor.h"
#include "runtime/errors.h"
#include "runtime/extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TExprCalc;

// The plot raster: ImageWidth x ImageHeight pixels of 0xRRGGBB, kept between repaints.
class PlotRaster
{
public:
    virtual ~PlotRaster() = default;
    // Resizes to width x height (each at least 0) and fills every pixel with black.
    virtual void reset(int width, int height) = 0;
    // Sets one pixel; the caller only passes coordinates inside the raster.
    virtual void setPixel(int x, int y, std::uint32_t rgb) = 0;
    // Shows the raster on screen at once (the "show drawing process" option). May do nothing.
    virtual void repaintNow() { }
};

// The four range fields: the x range (re1, re3) and the y range (re4, re2) of the plot.
enum class RangeField { XMin, XMax, YMin, YMax };

// Default texts of the fields.
inline constexpr char defaultFunctionText[] = "x * sin(x)";
inline constexpr char defaultXMinText[] = "-10";
inline constexpr char defaultXMaxText[] = "10";
inline constexpr char defaultYMinText[] = "-10";
inline constexpr char defaultYMaxText[] = "10";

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
    // Client size of the plot image (Im), in pixels.
    virtual int imageClientWidth() const = 0;
    virtual int imageClientHeight() const = 0;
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

// The plot state of the last successful clearing. Reals are extended precision.
struct PlotState
{
    int SampleCount = 200; // x steps across the range: 200 standard, 2000 precise
    int ImageWidth = 0; // client size of the plot image at the last clearing
    int ImageHeight = 0;
    Extended XMin = 0;
    Extended XMax = 0;
    Extended YMin = 0;
    Extended YMax = 0;
    Extended XRange = 0; // XMax - XMin, above 0 after a clearing
    Extended YRange = 0; // YMax - YMin, above 0 after a clearing
    Extended XStep = 0; // XRange / SampleCount
    Extended XScale = 0; // ImageWidth / XRange: pixels per x unit
    Extended YScale = 0; // ImageHeight / YRange: pixels per y unit
    int ZeroColumn = 0; // pixel column of x = 0
    int ZeroRow = 0; // pixel row of y = 0
    bool Cleared = false; // false until the first successful clearing
};

inline constexpr int standardSampleCount = 200;
inline constexpr int preciseSampleCount = 2000;

// The plot image's client size in a graph window of its first size (465 x 421), which is also
// the command line's default picture.
inline constexpr int defaultImageWidth = 451;
inline constexpr int defaultImageHeight = 205;

// A pixel coordinate of a real: the nearest integer, halves to the even neighbour, as
// rt::roundToInt32 gives it. Throws EInvalidOp when that lies outside the signed 32-bit range,
// or for NaN and the infinities.
std::int32_t roundPixel(Extended value);

// A range whose ends cannot be told apart in extended precision (x from 1E30 to 1E30: the
// corrected minimum 1E30 - 1 rounds back to 1E30) or whose step cannot advance the sample.
class ERangeError : public BriselError
{
public:
    using BriselError::BriselError;
    const char *className() const noexcept override { return "ERangeError"; }
};

// The texts of the read-out labels for x and f(x) (Lx, Ly).
struct Readout
{
    std::string x;
    std::string y;
};

// The plot of one graph window (the command line's plot makes its own): the state of its last
// clearing, and the operations on the window's picture through its PlotView. Its two drawing
// operations keep the names the whole program knows them by, ResetPlot and DrawFunction.
class Plot
{
public:
    // view outlives the plot.
    explicit Plot(PlotView &view)
        : m_view(view)
    { }

    const PlotState &state() const { return m_state; }
    // Sets SampleCount (a count below 1 is ignored); it applies from the next clearing.
    void setSampleCount(int count);

    // Clears the plot and, unless clearOnly (the clear button, whose Tag is 1), draws the
    // function. Does nothing when the trimmed function text is empty. Orders the range fields
    // (a minimum not below its maximum becomes maximum - 1, written into its field), reads
    // them, computes the transform, resizes and blackens the raster and draws the grey axes.
    // Throws EConvertError for a range field that holds no number, ERangeError for a collapsed
    // range, EInvalidOp when the axis position cannot be rounded to 32 bits, EOverflow when a
    // range or scale overflows; in every such case the earlier plot state stays whole and the
    // picture is not touched. Errors of the drawing pass through.
    void ResetPlot(bool clearOnly);

    // Draws the function over the present picture with the state of the last clearing, one
    // pixel per sample in the graph colour. Does nothing when the trimmed function text is
    // empty or no clearing has happened yet. A sample whose evaluation throws ends the drawing
    // silently; an error sending x to the engine, and EInvalidOp when a pixel coordinate cannot
    // be rounded to 32 bits, end it and pass through. Always ends.
    void DrawFunction();

    // The read-out at pixel column `column`: x = column * XRange / ImageWidth + XMin, then f(x)
    // through the engine (leaving x in its variable x). nullopt when the trimmed function text
    // is empty or no clearing has happened (the labels keep their texts). Errors pass through.
    std::optional<Readout> readoutAt(int column);

private:
    PlotView &m_view;
    PlotState m_state;
};
