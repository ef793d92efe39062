#pragma once

// The subcommands of brisel-cli. Each takes the arguments after its own name and returns the
// process exit status: 0 success, 1 a failure reported on the way, 2 bad arguments. They write
// standard output through cli/streams.h; main flushes it and reports a failure to write.

#include <string>
#include <vector>

using CliArgs = std::vector<std::string>;

int runEval(const CliArgs &args);
int runConvert(const CliArgs &args);
int runPlot(const CliArgs &args);
int runAnalyze(const CliArgs &args);
int runTable(const CliArgs &args);
int runSound(const CliArgs &args);
int runDerive(const CliArgs &args);
int runIntegrate(const CliArgs &args);
