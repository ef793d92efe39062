#include "cli/commands.h"

#include <cstdio>
#include <string>

namespace {

const char usage[] = "usage: brisel-cli COMMAND [ARGS...]\n"
                     "\n"
                     "Commands:\n"
                     "  eval [EXPR ...]     evaluate expressions (see brisel-cli eval --help)\n"
                     "  convert TABLE UNIT [VALUE]\n"
                     "                      convert units (see brisel-cli convert --help)\n"
                     "  plot FUNCTION [OPTIONS]\n"
                     "                      plot y = f(x) (see brisel-cli plot --help)\n";

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    const CliArgs args(argv + 2, argv + argc);
    if (command == "eval")
        return runEval(args);
    if (command == "convert")
        return runConvert(args);
    if (command == "plot")
        return runPlot(args);
    if (command == "--help" || command == "-h") {
        std::fputs(usage, stdout);
        return 0;
    }
    std::fprintf(stderr, "brisel-cli: unknown command '%s'\n\n%s", command.c_str(), usage);
    return 2;
}
