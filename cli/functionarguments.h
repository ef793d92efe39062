#pragma once

// The arguments of the commands that take functions and ranges, analyze and table:
// FUNCTION [FUNCTION ...] with the options each allows, in any order. plot and sound parse
// their own arguments but report bad ones through badFunctionArguments, and sound reads its
// ranges with readRanges.

#include "cli/commands.h"
#include "cli/rangeoptions.h"

#include <optional>
#include <string>
#include <vector>

struct FunctionCommand
{
    const char *name; // "analyze"
    const char *usage; // shown by --help, and after a bad argument
    bool takesY = false; // --y MIN MAX
    bool takesStep = false; // --step S
};

struct FunctionArguments
{
    std::vector<std::string> functions; // not blank
    RangeTexts ranges;
    std::optional<std::string> step;
};

// Reads args into arguments; returns the exit status when the command should stop here: 0
// after --help wrote the usage, 2 after a bad argument was reported (an unknown option, a
// missing value, a blank function, no function).
std::optional<int> parseFunctionArguments(
    const CliArgs &args, const FunctionCommand &command, FunctionArguments &arguments);

// Reports a bad argument on standard error, with the usage; returns 2.
int badFunctionArguments(const FunctionCommand &command, const std::string &message);

// Reports a function that has no value anywhere in the range (its error mark or failure at
// every x) on standard error: "brisel-cli COMMAND: 'FUNCTION': error: FAILURE (at every x of
// the range)". The caller's exit status is 1.
void reportNoValue(
    const FunctionCommand &command, const std::string &function, const std::string &failure);

// The ranges ordered as the plot orders them; nullopt after reporting a failure, with the
// exit status in status: 2 for a text that is no number, 1 for a range that stays empty.
std::optional<PlotRanges> readRanges(
    const FunctionCommand &command, const RangeTexts &texts, int &status);
