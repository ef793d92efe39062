#include "cli/commands.h"

#include <cstdio>

int runEval(const CliArgs &)
{
    std::fputs("brisel-cli: 'eval' is not built yet\n", stderr);
    return 2;
}
