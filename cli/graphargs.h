#pragma once

// The arguments that the graph's commands share: one FUNCTION, the ranges (--x MIN MAX,
// --y MIN MAX) and an output file (-o FILE). Each command reads its own options and --help
// first and hands every other argument to takeGraphArgument.

#include "cli/commands.h"
#include "graph/plot/plot.h"

#include <cstddef>
#include <optional>
#include <string>

struct GraphArgs
{
    std::string function; // as given, not trimmed
    bool haveFunction = false;
    // The range texts as given; the defaults are the graph window's.
    std::string xMin = defaultXMinText;
    std::string xMax = defaultXMaxText;
    std::string yMin = defaultYMinText;
    std::string yMax = defaultYMaxText;
    std::optional<std::string> output;
};

// Takes args[i], and the values after it (advancing i past them), when it is --x, --y, -o or the
// function. Anything else is a bad argument, and the message says which: an unknown option or
// one without its values, an empty file name, a second function.
std::optional<std::string> takeGraphArgument(const CliArgs &args, std::size_t &i, GraphArgs &out);

// After the arguments: the message when no function, or only blanks, was given.
std::optional<std::string> missingFunction(const GraphArgs &args);

// The ranges as numbers, ordered as the plot orders its fields: a minimum not below its maximum
// becomes maximum - 1 as the field would show it (the general number format, read back).
// nullopt, with the message in problem, for a text that is no number, a range that collapses
// all the same (1E20 - 1 reads back as 1E20) or one whose width overflows.
std::optional<PlotRanges> orderedRanges(const GraphArgs &args, std::string &problem);
