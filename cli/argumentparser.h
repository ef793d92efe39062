#pragma once

// The arguments of the commands that take functions (plot, analyze, table, sound, derive,
// integrate): FUNCTION ... and options in any order, and --help (or -h) anywhere. A command
// declares its functions and its options, each with where its values go, and parses; then its
// work reads only what it declared.

#include "cli/commands.h"
#include "cli/rangeoptions.h"
#include "graph/plot/plot.h"
#include "runtime/extended.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A command's name, and the usage that --help shows and that follows a bad argument.
struct FunctionCommand
{
    const char *name; // "analyze"
    const char *usage;
};

// Reports a bad argument on standard error ("brisel-cli NAME: MESSAGE", a blank line, the
// usage); returns 2.
int badArguments(const FunctionCommand &command, const std::string &message);

// Reports a function that has no value anywhere in the range (its error mark or failure at
// every x) on standard error: "brisel-cli NAME: 'FUNCTION': error: FAILURE (at every x of the
// range)". The caller's exit status is 1.
void reportNoValue(
    const FunctionCommand &command, const std::string &function, const std::string &failure);

// When a command refuses a blank FUNCTION.
enum class BlankFunction {
    Refused, // at once: "empty function"
    RefusedAfterCount, // as "empty function", unless it is one function too many
    Missing, // taken, and then the command has no function: "no function given"
};

// Which of the range options a command takes.
enum class RangeAxes { X, XY };

class ArgumentParser
{
public:
    // Reads the value of an option where it stands: nullopt, or the message of a bad argument.
    using ReadValue = std::function<std::optional<std::string>(const std::string &value)>;

    // An option as declared.
    class Option
    {
    public:
        // Refuses arguments without this option: bad argument `message`.
        void required(const char *message) { m_missing = message; }

    private:
        friend class ArgumentParser;
        // What the option does with its values where it stands: nullopt, or the message of a
        // bad argument.
        using Take = std::function<std::optional<std::string>(const std::vector<std::string> &)>;
        Option(std::string_view name, std::size_t valueCount, Take take);

        std::string_view m_name; // "--size", "-o"
        std::size_t m_valueCount; // 0 for a flag
        Take m_take; // none for an option whose values are only kept
        const char *m_missing = nullptr;
        bool m_given = false;
        std::vector<std::string> m_values; // as given the last time
    };

    explicit ArgumentParser(const FunctionCommand &command);
    ArgumentParser(const ArgumentParser &) = delete;
    ArgumentParser &operator=(const ArgumentParser &) = delete;

    // FUNCTION [FUNCTION ...]: at least one, none blank.
    void functions(std::vector<std::string> &functions);
    // One FUNCTION: a further one is refused as "FURTHER 'ARGUMENT'", a blank one as blank says.
    void function(std::string &function, const char *further, BlankFunction blank);

    // An option without a value: --precise sets set.
    Option &flag(const char *name, bool &set);
    // An option with one value, kept as written: --seconds S.
    Option &text(const char *name, std::string &value);
    // An option with one value, read by read where it stands: --size WxH.
    Option &option(const char *name, ReadValue read);
    // -o FILE: a file name, not empty.
    Option &output(std::optional<std::string> &file);
    // An option with valueCount numbers, read as the program reads numbers ('.' as the decimal
    // separator) once all arguments are taken: --at X, --x A B. values stay empty without it.
    Option &numbers(const char *name, std::size_t valueCount, std::vector<Extended> &values);
    Option &number(const char *name, std::optional<Extended> &value);

    // --x MIN MAX and --y MIN MAX, kept as written into texts; each must read as a number.
    void rangeTexts(RangeTexts &texts);
    // --x MIN MAX (and --y MIN MAX), read into ranges and ordered as orderedRanges orders
    // them; a range that stays empty ends the command with status 1.
    void ranges(PlotRanges &ranges, RangeAxes axes);

    // Reads args as declared; returns the exit status when the command should stop here: 0
    // after --help wrote the usage, 2 after a bad argument was reported (an unknown option, a
    // missing value, a function too many, blank or missing, an option required, a number that
    // is none), 1 after a range that stays empty. The numbers and ranges are read in the order
    // they are declared, after every argument is taken.
    std::optional<int> parse(const CliArgs &args);

    // Reports a bad argument of this command; returns 2.
    int bad(const std::string &message) const { return badArguments(m_command, message); }

private:
    Option &declare(std::string_view name, std::size_t valueCount, Option::Take take);
    void rangeOptions(RangeTexts &texts, RangeAxes axes);
    Option *find(const std::string &argument);
    std::optional<std::string> takeFunction(const std::string &argument);
    std::optional<int> finish();
    std::optional<Extended> readNumber(const std::string &text) const;

    const FunctionCommand &m_command;
    std::deque<Option> m_options; // a deque, so that a declared Option stays where it is
    std::vector<std::function<std::optional<int>()>> m_reads; // after the arguments, in order
    std::vector<std::string> *m_functions = nullptr;
    std::string *m_function = nullptr;
    const char *m_further = nullptr;
    BlankFunction m_blank = BlankFunction::Refused;
    std::vector<std::string> m_taken; // the functions taken so far
    RangeTexts m_rangeTexts; // what ranges reads
};
