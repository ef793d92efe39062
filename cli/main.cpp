/*
 * Serves as the program's entry point: the first argument chooses a subcommand, and the remaining
 * arguments are passed to it as CliArgs. --help, -h and --version are handled as if they were
 * commands. A missing or unknown command shows the usage on standard error with status 2. The
 * status of whichever command ran goes through finishOutput, which gives the process its exit
 * status.
 */
#include "cli/commands.h"
#include "cli/streams.h"

#include <cstdio>
#include <string>

namespace {

// Written to standard output for --help or -h, and to standard error when no command or an unknown
// one is given.
const char usage[]
    = "usage: brisel-cli COMMAND [ARGS...]\n"
      "       brisel-cli --help | --version\n"
      "\n"
      "Commands:\n"
      "  eval [EXPR ...]     evaluate expressions (see brisel-cli eval --help)\n"
      "  convert TABLE UNIT [VALUE]\n"
      "                      convert units (see brisel-cli convert --help)\n"
      "  plot FUNCTION [OPTIONS]\n"
      "                      plot y = f(x) (see brisel-cli plot --help)\n"
      "  analyze FUNCTION [FUNCTION ...] [OPTIONS]\n"
      "                      points of interest: intercepts, extrema,\n"
      "                      intersections (see brisel-cli analyze --help)\n"
      "  table FUNCTION [FUNCTION ...] [OPTIONS]\n"
      "                      table of values (see brisel-cli table --help)\n"
      "  sound FUNCTION [OPTIONS] -o FILE.wav\n"
      "                      the audio trace of y = f(x) as a WAV file\n"
      "                      (see brisel-cli sound --help)\n"
      "  derive FUNCTION [--at X]\n"
      "                      the derivative of y = f(x) as a function text\n"
      "                      (see brisel-cli derive --help)\n"
      "  integrate FUNCTION --x A B\n"
      "                      the definite integral of y = f(x) from A to B\n"
      "                      (see brisel-cli integrate --help)\n"
      "\n"
      "Exit status: 0 success, 1 a failure reported on standard error (also when\n"
      "standard output cannot be written or standard input cannot be read),\n"
      "2 bad arguments.\n"
      "A reader of standard output that goes away ends brisel-cli by SIGPIPE, as it\n"
      "ends other command-line tools (a shell shows status 141); where SIGPIPE is\n"
      "ignored, that write fails as any other (status 1).\n";

// Names are matched exactly and in order, so -h is only recognised as the first argument, and a
// command's own --help is left to that command.
int runCommand(const std::string &command, const CliArgs &args)
{
    if (command == "eval")
        return runEval(args);
    if (command == "convert")
        return runConvert(args);
    if (command == "plot")
        return runPlot(args);
    if (command == "analyze")
        return runAnalyze(args);
    if (command == "table")
        return runTable(args);
    if (command == "sound")
        return runSound(args);
    if (command == "derive")
        return runDerive(args);
    if (command == "integrate")
        return runIntegrate(args);
    if (command == "--help" || command == "-h") {
        writeOut(usage);
        return 0;
    }
    if (command == "--version") {
        // BRISEL_VERSION is a string-literal macro, joined to the surrounding text by
        // adjacent-literal concatenation.
        writeOut("brisel-cli " BRISEL_VERSION "\n");
        return 0;
    }
    std::fprintf(stderr, "brisel-cli: unknown command '%s'\n\n%s", command.c_str(), usage);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // With no command at all, the usage goes to standard error and the status is 2, not 0.
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    // argv + 2 through argv + argc are the arguments after the command name, which is empty when
    // only the command is given.
    return finishOutput(runCommand(argv[1], CliArgs(argv + 2, argv + argc)));
}
