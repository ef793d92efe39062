// brisel-cli sound: the graph window's audio trace of a function, written as a WAV file. The
// same sampling, intercepts and rendering make the samples that the window plays.

#include "cli/commands.h"
#include "cli/streams.h"
#include "engine/expr.h"
#include "graph/analysis/audiotrace.h"
#include "graph/analysis/pointsofinterest.h"
#include "runtime/errors.h"
#include "runtime/filesave.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

const char soundUsage[]
    = "usage: brisel-cli sound FUNCTION [--x MIN MAX] [--y MIN MAX] [--seconds S] -o FILE.wav\n"
      "\n"
      "Writes the audio trace of y = FUNCTION(x), the sound the graph window plays: the curve\n"
      "from the left end of the x range to the right in S seconds, moving from the left\n"
      "channel to the right; its pitch follows y from 200 Hz at the bottom of the y range to\n"
      "1600 Hz at the top. A soft noise sounds while y < 0, a click marks each x-intercept,\n"
      "and it is silent where the function fails or leaves the y range. The file is 16-bit\n"
      "stereo PCM WAV at 44100 Hz.\n"
      "\n"
      "  --x MIN MAX    x range (default -10 10); a minimum not below the maximum becomes\n"
      "                 maximum - 1\n"
      "  --y MIN MAX    y range (default -10 10), corrected the same way\n"
      "  --seconds S    length of the sound, 0.1 to 60 seconds (default 3)\n"
      "  -o FILE.wav    where to write it. A file, or a link to one, is replaced whole once the\n"
      "                 sound is written; a file that you may not write is refused and kept.\n"
      "                 Anything else (a device, a FIFO, /dev/stdout) is written into as it\n"
      "                 stands.\n"
      "\n"
      "Exit status: 0 success, 1 an error (printed on standard error), also when the file\n"
      "cannot be written; 2 bad arguments (a range or length that is no number, a length\n"
      "out of bounds, no -o).\n"
      "\n"
      "Example: brisel-cli sound 'x * sin(x)' -o trace.wav\n";

static_assert(audioTraceSeconds == 3 && audioTraceMinSeconds == 0.1 && audioTraceMaxSeconds == 60
        && audioSampleRate == 44100 && audioLowestPitch == 200 && audioHighestPitch == 1600,
    "soundUsage names these");

struct SoundOptions
{
    std::string function;
    std::string xMin = "-10";
    std::string xMax = "10";
    std::string yMin = "-10";
    std::string yMax = "10";
    std::string seconds = "3";
    std::optional<std::string> output;
};

int badArguments(const std::string &message)
{
    std::fprintf(stderr, "brisel-cli sound: %s\n\n%s", message.c_str(), soundUsage);
    return 2;
}

// Fills options from args; returns an exit status when the command should stop here.
std::optional<int> parseArguments(const CliArgs &args, SoundOptions &options)
{
    bool haveFunction = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        const std::size_t left = args.size() - i - 1;
        if (a == "--help" || a == "-h") {
            writeOut(soundUsage);
            return 0;
        } else if (a == "--x" && left >= 2) {
            options.xMin = args[++i];
            options.xMax = args[++i];
        } else if (a == "--y" && left >= 2) {
            options.yMin = args[++i];
            options.yMax = args[++i];
        } else if (a == "--seconds" && left >= 1) {
            options.seconds = args[++i];
        } else if (a == "-o" && left >= 1) {
            options.output = args[++i];
            if (options.output->empty())
                return badArguments("-o needs a file name");
        } else if (a.rfind("--", 0) == 0 || a == "-o") {
            return badArguments("unknown option or missing value: '" + a + "'");
        } else if (!haveFunction) {
            options.function = a;
            haveFunction = true;
        } else {
            return badArguments("unexpected argument '" + a + "'");
        }
    }
    if (!haveFunction || rt::trim(options.function).empty())
        return badArguments("no function given");
    if (!options.output)
        return badArguments("no output file given (-o FILE.wav)");
    return std::nullopt;
}

// A range as the plot orders it: a minimum not below its maximum becomes maximum - 1, as its
// field would show that (the general number format, read back). nullopt for a text that is no
// number, a range that collapses all the same (1E20 - 1 reads back as 1E20) or one whose width
// overflows.
std::optional<std::pair<Extended, Extended>> orderedRange(
    const std::string &minText, const std::string &maxText)
{
    const std::optional<Extended> max = rt::tryStrToFloat(maxText);
    std::optional<Extended> min = rt::tryStrToFloat(minText);
    if (!min || !max)
        return std::nullopt;
    if (*max <= *min)
        min = rt::tryStrToFloat(rt::formatGeneral(*max - 1));
    if (!min || !(*min < *max) || !std::isfinite(*max - *min))
        return std::nullopt;
    return std::pair {*min, *max};
}

// The x of the function's x-intercepts inside both ranges.
std::vector<Extended> interceptsOf(
    const std::string &function, const PlotRanges &ranges, TExprCalc &calc)
{
    std::vector<Extended> xs;
    for (const PointOfInterest &point : findPointsOfInterest({function}, ranges, calc)) {
        if (point.kind == PointKind::XIntercept)
            xs.push_back(point.x);
    }
    return xs;
}

} // namespace

int runSound(const CliArgs &args)
{
    SoundOptions options;
    if (const std::optional<int> status = parseArguments(args, options))
        return *status;
    const auto x = orderedRange(options.xMin, options.xMax);
    if (!x)
        return badArguments("bad x range '" + options.xMin + "' '" + options.xMax + "'");
    const auto y = orderedRange(options.yMin, options.yMax);
    if (!y)
        return badArguments("bad y range '" + options.yMin + "' '" + options.yMax + "'");
    const std::optional<Extended> seconds = rt::tryStrToFloat(options.seconds);
    if (!seconds || *seconds < audioTraceMinSeconds || *seconds > audioTraceMaxSeconds)
        return badArguments(
            "--seconds must be a number from 0.1 to 60, not '" + options.seconds + "'");

    const PlotRanges ranges {x->first, x->second, y->first, y->second};
    try {
        TExprCalc calc;
        const std::vector<Extended> intercepts = interceptsOf(options.function, ranges, calc);
        const std::vector<std::int16_t> samples = audioTraceOf(
            options.function, ranges, intercepts, static_cast<double>(*seconds), calc);
        rt::saveFile(*options.output, encodeWav(samples, audioSampleRate));
    } catch (const BriselError &e) {
        std::fprintf(stderr, "%s\n", errorBoxText(e.what()).c_str());
        return 1;
    }
    return 0;
}
