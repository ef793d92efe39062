// brisel-cli sound: the graph window's audio trace of a function, written as a WAV file. The
// same sampling, intercepts and rendering make the samples that the window plays.

#include "cli/argumentparser.h"
#include "cli/commands.h"
#include "cli/streams.h"
#include "engine/expr.h"
#include "graph/analysis/audiotrace.h"
#include "graph/analysis/pointsofinterest.h"
#include "runtime/errors.h"
#include "runtime/filesave.h"
#include "runtime/numread.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The help text held by soundCommand. Its defaults, bounds, pitches and sample rate are spelled
// out by hand, so the static_assert below ties them to the audio constants.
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
      "  -o FILE.wav    where to write it, as plot -o writes its image. A file, or a link to\n"
      "                 one, is replaced whole once the sound is written (written in place\n"
      "                 when it has other names, its folder takes no new files or it is\n"
      "                 another's in a sticky folder, and only when it fits); a file that\n"
      "                 you may not write is refused and kept. Anything else (a device, a\n"
      "                 FIFO, /dev/stdout) is written into as it stands; a pipe whose\n"
      "                 reader goes away fails the write (status 1).\n"
      "\n"
      "Exit status: 0 success, 1 an error (printed on standard error): the file cannot be\n"
      "written, the function has no value anywhere in the x range (\"error: MESSAGE\", and\n"
      "no file is written), or a range stays empty after its correction; 2 bad arguments (a\n"
      "range or length that is no number, a length out of bounds, no -o).\n"
      "\n"
      "Example: brisel-cli sound 'x * sin(x)' -o trace.wav\n";

// Fails the build when an audio constant changes while soundUsage still names the old number.
static_assert(audioTraceSeconds == 3 && audioTraceMinSeconds == 0.1 && audioTraceMaxSeconds == 60
        && audioSampleRate == 44100 && audioLowestPitch == 200 && audioHighestPitch == 1600,
    "soundUsage names these");

// Gives the argument parser its name and usage, and gives reportNoValue the command to name in its
// message.
const FunctionCommand soundCommand {"sound", soundUsage};

// The x of the function's x-intercepts inside both ranges; nullopt, after reporting it, when
// the function has no value anywhere in the x range (a sound of silence would tell nothing).
std::optional<std::vector<Extended>> interceptsOf(
    const std::string &function, const PlotRanges &ranges, TExprCalc &calc)
{
    // The search fills this with what it could not do; only noValues is read here.
    SearchShortfall shortfall;
    const std::vector<PointOfInterest> points
        = findPointsOfInterest({function}, ranges, calc, &shortfall);
    // Only one function is searched, so front() is its entry. Its failure is reported once, and
    // the caller then exits with status 1 without writing a file.
    if (!shortfall.noValues.empty()) {
        reportNoValue(soundCommand, function, shortfall.noValues.front().failure);
        return std::nullopt;
    }
    // Only x-intercepts are kept, with just their x: they are the points the trace marks with a
    // click, and every other kind of point is dropped.
    std::vector<Extended> xs;
    for (const PointOfInterest &point : points) {
        if (point.kind == PointKind::XIntercept)
            xs.push_back(point.x);
    }
    return xs;
}

} // namespace

int runSound(const CliArgs &args)
{
    std::string function;
    PlotRanges ranges;
    // Kept as text so that the error below can quote it as written; "3" matches audioTraceSeconds.
    std::string seconds = "3";
    std::optional<std::string> output;
    ArgumentParser arguments(soundCommand);
    // A blank function is refused; any further positional argument is reported as unexpected.
    arguments.function(function, "unexpected argument", BlankFunction::Refused);
    arguments.ranges(ranges, RangeAxes::XY);
    arguments.text("--seconds", seconds);
    arguments.output(output).required("no output file given (-o FILE.wav)");
    // parse gives a status when the command must end at once, for instance after --help or a bad
    // argument, and that status is returned as it is.
    if (const std::optional<int> status = arguments.parse(args))
        return *status;
    // Checked here, outside the parser, so that the bounds apply: "abc" gives nullopt and "0.05"
    // lies below 0.1, and both get status 2.
    const std::optional<Extended> length = rt::tryStrToFloat(seconds);
    if (!length || *length < audioTraceMinSeconds || *length > audioTraceMaxSeconds)
        return arguments.bad("--seconds must be a number from 0.1 to 60, not '" + seconds + "'");

    // Any BriselError from the search, the rendering or the save ends the command with status 1
    // and its message on standard error.
    try {
        // One calculator serves both the intercept search and the trace.
        TExprCalc calc;
        const std::optional<std::vector<Extended>> intercepts
            = interceptsOf(function, ranges, calc);
        // interceptsOf has already reported the failure.
        if (!intercepts)
            return 1;
        // The intercepts place the clicks, and the length is narrowed to double for the renderer.
        const std::vector<std::int16_t> samples
            = audioTraceOf(function, ranges, *intercepts, static_cast<double>(*length), calc);
        // The WAV bytes are built whole before saveFile writes them, so a failed rendering leaves
        // the output path untouched.
        rt::saveFile(*output, encodeWav(samples, audioSampleRate));
    } catch (const BriselError &e) {
        reportError(e.what());
        return 1;
    }
    return 0;
}
