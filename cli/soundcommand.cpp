// brisel-cli sound: the graph window's audio trace of a function, written as a WAV file. The
// same sampling, intercepts and rendering make the samples that the window plays.

#include "cli/commands.h"
#include "cli/graphargs.h"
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
      "                 when it has other names or its folder takes no new files); a file\n"
      "                 that you may not write is refused and kept. Anything else (a device,\n"
      "                 a FIFO, /dev/stdout) is written into as it stands; a pipe whose\n"
      "                 reader goes away fails the write (status 1).\n"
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
    GraphArgs graph;
    std::string seconds = "3";
};

int badArguments(const std::string &message)
{
    std::fprintf(stderr, "brisel-cli sound: %s\n\n%s", message.c_str(), soundUsage);
    return 2;
}

// Fills options from args; returns an exit status when the command should stop here.
std::optional<int> parseArguments(const CliArgs &args, SoundOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h") {
            writeOut(soundUsage);
            return 0;
        } else if (a == "--seconds" && i + 1 < args.size()) {
            options.seconds = args[++i];
        } else if (const auto problem = takeGraphArgument(args, i, options.graph)) {
            return badArguments(*problem);
        }
    }
    if (const auto problem = missingFunction(options.graph))
        return badArguments(*problem);
    if (!options.graph.output)
        return badArguments("no output file given (-o FILE.wav)");
    return std::nullopt;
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
    const GraphArgs &graph = options.graph;
    std::string problem;
    const std::optional<PlotRanges> ranges = orderedRanges(graph, problem);
    if (!ranges)
        return badArguments(problem);
    const std::optional<Extended> seconds = rt::tryStrToFloat(options.seconds);
    if (!seconds || *seconds < audioTraceMinSeconds || *seconds > audioTraceMaxSeconds)
        return badArguments(
            "--seconds must be a number from 0.1 to 60, not '" + options.seconds + "'");

    try {
        TExprCalc calc;
        const std::vector<Extended> intercepts = interceptsOf(graph.function, *ranges, calc);
        const std::vector<std::int16_t> samples = audioTraceOf(
            graph.function, *ranges, intercepts, static_cast<double>(*seconds), calc);
        rt::saveFile(*graph.output, encodeWav(samples, audioSampleRate));
    } catch (const BriselError &e) {
        std::fprintf(stderr, "%s\n", errorBoxText(e.what()).c_str());
        return 1;
    }
    return 0;
}
