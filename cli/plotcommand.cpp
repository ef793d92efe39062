#include "cli/commands.h"

#include <cstdio>

int runPlot(const CliArgs &)
{
    std::fputs("brisel-cli: 'plot' is not built yet\n", stderr);
    return 2;
}
