/*
 * Parses the arguments of the function-taking commands and reports their failures in one format.
 * parseFunctionArguments walks args once, lets the range options consume their values, and returns
 * a status only when the command must stop. readRanges turns the range texts into ordered ranges
 * and maps a conversion error to 2 and any other BriselError to 1.
 */
#include "cli/functionarguments.h"

#include "cli/streams.h"
#include "runtime/errors.h"
#include "runtime/numread.h"

#include <cstdio>

std::optional<int> parseFunctionArguments(
    const CliArgs &args, const FunctionCommand &command, FunctionArguments &arguments)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h") {
            writeOut(command.usage);
            return 0;
        } else if ((a == "--x" || (a == "--y" && command.takesY))
            && takeRangeOption(args, i, arguments.ranges)) {
            continue;
        } else if (a == "--step" && command.takesStep && valuesFollow(args, i)) {
            arguments.step = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return badFunctionArguments(command, "unknown option or missing value: '" + a + "'");
        } else if (rt::trim(a).empty()) {
            return badFunctionArguments(command, "empty function");
        } else {
            arguments.functions.push_back(a);
        }
    }
    if (arguments.functions.empty())
        return badFunctionArguments(command, "no function given");
    return std::nullopt;
}

int badFunctionArguments(const FunctionCommand &command, const std::string &message)
{
    std::fprintf(stderr, "brisel-cli %s: %s\n\n%s", command.name, message.c_str(), command.usage);
    return 2;
}

void reportNoValue(
    const FunctionCommand &command, const std::string &function, const std::string &failure)
{
    // Standard output is flushed first so that lines already printed come before this message.
    flushOut();
    std::fprintf(stderr, "brisel-cli %s: '%s': error: %s (at every x of the range)\n", command.name,
        printable(function).c_str(), printable(failure).c_str());
}

std::optional<PlotRanges> readRanges(
    const FunctionCommand &command, const RangeTexts &texts, int &status)
{
    try {
        return orderedRanges(texts);
    } catch (const EConvertError &e) {
        status = badFunctionArguments(command, e.what());
    } catch (const BriselError &e) {
        reportError(e.what());
        status = 1;
    }
    return std::nullopt;
}
