#include "cli/commands.h"

#include <cstdio>

int runConvert(const CliArgs &)
{
    std::fputs("brisel-cli: 'convert' is not built yet\n", stderr);
    return 2;
}
