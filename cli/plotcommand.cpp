// brisel-cli plot: the graph window's plot without a window. The same clearing, transform and
// sampling draw into an in-memory raster, which can be written as a PNG image.

#include "cli/argumentparser.h"
#include "cli/commands.h"
#include "cli/rangeoptions.h"
#include "cli/streams.h"
#include "graph/plot/plot.h"
#include "graph/plot/plotmemory.h"
#include "graph/plot/plotpng.h"
#include "runtime/errors.h"
#include "runtime/numread.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The largest image: so many pixels a side, and so many in all (4096 x 4096, some 170 MB while
// it is drawn and encoded).
constexpr int maxImageSide = 10000;
constexpr long maxImagePixels = 4096L * 4096;

const char plotUsage[]
    = "usage: brisel-cli plot FUNCTION [--size WxH] [--x MIN MAX] [--y MIN MAX] [--precise]\n"
      "                       [--join] [--color N] [-o FILE.png] [--points]\n"
      "\n"
      "Plots y = FUNCTION(x) as the graph window does: one pixel per sample on a black image\n"
      "with grey axes.\n"
      "\n"
      "  --size WxH     image size in pixels (default 451x205): each side 1..10000, at\n"
      "                 most 16777216 pixels in all (4096x4096)\n"
      "  --x MIN MAX    x range (default -10 10); a minimum not below the maximum becomes\n"
      "                 maximum - 1\n"
      "  --y MIN MAX    y range (default -10 10), corrected the same way\n"
      "  --precise      2000 samples instead of 200\n"
      "  --join         join consecutive samples by straight lines, as the graph window's\n"
      "                 option does: not across a sample that set the error mark, nor across\n"
      "                 a jump of more than the image's height (a pole, as of tan x)\n"
      "  --color N      colour of the points as a Windows colour value (red in the low byte;\n"
      "                 default 65280, lime): 32 bits in decimal (-2147483648 to 4294967295)\n"
      "                 or $hex\n"
      "  -o FILE.png    write the image as PNG (compressed, 8-bit RGB). A file, or a link to\n"
      "                 one, is replaced whole once the image is written (written in place\n"
      "                 when it has other names, its folder takes no new files or it is\n"
      "                 another's in a sticky folder, and only when it fits); a file that\n"
      "                 you may not write is refused and kept. Anything else (a device, a\n"
      "                 FIFO, /dev/stdout) is written into as it stands.\n"
      "  --points       print XLITERAL<TAB>PX<TAB>PY for every sample evaluated and rounded\n"
      "\n"
      "A sample whose evaluation fails ends the drawing silently. Exit status: 0 success,\n"
      "1 an error (printed on standard error; points printed before it stay, and the image is\n"
      "still written when the clearing succeeded), also when the image or standard output\n"
      "cannot be written; 2 bad arguments, a range or colour that is no number included. A\n"
      "reader of standard output that goes away ends the run by SIGPIPE (see brisel-cli\n"
      "--help); one of the image (-o into a FIFO or pipe) fails the write (status 1).\n"
      "\n"
      "Example: brisel-cli plot 'x * sin(x)' --precise --size 1000x400 -o plot.png\n";

static_assert(defaultImageWidth == 451 && defaultImageHeight == 205 && maxImageSide == 10000
        && maxImagePixels == 16777216,
    "plotUsage names the sizes");

const FunctionCommand plotCommand {"plot", plotUsage};

struct PlotOptions
{
    std::string function;
    int width = defaultImageWidth;
    int height = defaultImageHeight;
    RangeTexts ranges;
    bool precise = false;
    bool join = false;
    WinColor color = colorLime;
    std::optional<std::string> output;
    bool points = false;
};

// Prints every plotted sample when asked to.
class CliPlotView : public MemoryPlotView
{
public:
    bool printPoints = false;
    void samplePlotted(std::string_view literal, std::int64_t px, std::int64_t py) override
    {
        if (printPoints)
            printOut("%.*s\t%lld\t%lld\n", static_cast<int>(literal.size()), literal.data(),
                static_cast<long long>(px), static_cast<long long>(py));
    }
};

bool readDimension(std::string_view text, int &value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 1
        && value <= maxImageSide;
}

// The image size WxH; nullopt, or the message of a bad argument.
std::optional<std::string> readSize(const std::string &text, PlotOptions &options)
{
    const std::size_t x = text.find_first_of("xX");
    if (x != std::string::npos && readDimension(std::string_view(text).substr(0, x), options.width)
        && readDimension(std::string_view(text).substr(x + 1), options.height)
        && long(options.width) * options.height <= maxImagePixels)
        return std::nullopt;
    return "bad size '" + text
        + "': each side 1 to 10000 pixels, at most 16777216 in all (4096x4096)";
}

// A colour value into color: a signed 32-bit decimal or $hex as rt::strToInt reads it, or a
// decimal above the signed range up to 4294967295, taken as the same 32 bits (4294967295 is -1,
// $FFFFFFFF). nullopt, or the message of a bad argument.
std::optional<std::string> readColor(const std::string &text, WinColor &color)
{
    try {
        color = rt::strToInt(text);
        return std::nullopt;
    } catch (const EConvertError &) {
        std::uint32_t bits = 0;
        const char *end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, bits);
        if (ec == std::errc() && stop == end && !text.empty() && text[0] != '-') {
            color = static_cast<WinColor>(bits);
            return std::nullopt;
        }
    }
    return EConvertError::invalidInteger(text).what();
}

// Fills options from args; returns an exit status when the command should stop here.
std::optional<int> parseArguments(const CliArgs &args, PlotOptions &options)
{
    ArgumentParser arguments(plotCommand);
    arguments.function(options.function, "unexpected argument", BlankFunction::Missing);
    arguments.option(
        "--size", [&options](const std::string &size) { return readSize(size, options); });
    // A range that is no number is a bad argument, as a colour that is none; the plot reads
    // the ranges again as the graph window reads its fields.
    arguments.rangeTexts(options.ranges);
    arguments.flag("--precise", options.precise);
    arguments.flag("--join", options.join);
    arguments.option(
        "--color", [&options](const std::string &text) { return readColor(text, options.color); });
    arguments.output(options.output);
    arguments.flag("--points", options.points);
    return arguments.parse(args);
}

// Writes the PNG; on a failure says why on standard error and returns false.
bool writeImage(const std::string &path, const MemoryRaster &image)
{
    try {
        writePng(path, image);
        return true;
    } catch (const BriselError &e) {
        reportError(e.what());
    }
    return false;
}

} // namespace

int runPlot(const CliArgs &args)
{
    PlotOptions options;
    if (const std::optional<int> status = parseArguments(args, options))
        return *status;

    CliPlotView view;
    view.function = options.function;
    view.width = options.width;
    view.height = options.height;
    view.color = options.color;
    view.join = options.join;
    view.printPoints = options.points;
    view.setRangeText(RangeField::XMin, options.ranges.xMin);
    view.setRangeText(RangeField::XMax, options.ranges.xMax);
    view.setRangeText(RangeField::YMin, options.ranges.yMin);
    view.setRangeText(RangeField::YMax, options.ranges.yMax);
    Plot plot(view);
    plot.setSampleCount(options.precise ? preciseSampleCount : standardSampleCount);

    int status = 0;
    try {
        plot.ResetPlot(false);
    } catch (const BriselError &e) {
        reportError(e.what());
        status = 1;
    }
    flushOut();
    if (options.output && plot.state().Cleared && !writeImage(*options.output, view.image))
        status = 1;
    return status;
}
