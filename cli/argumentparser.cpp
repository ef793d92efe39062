/*
 * Parses a command's arguments in two passes. parse walks the arguments once, handing each
 * declared option its values where it stands (through its Take, if it has one) and keeping every
 * other argument as a function. finish then checks the functions and the required options, and
 * runs the deferred number and range reads in the order they were declared. The declaring methods
 * bind the caller's variables by reference, so those variables must outlive parse. Most failures
 * are reported through badArguments and become status 2; a BriselError other than EConvertError
 * while reading ranges becomes 1.
 */
#include "cli/argumentparser.h"

#include "cli/streams.h"
#include "runtime/errors.h"
#include "runtime/numread.h"

#include <cctype>
#include <cstdio>
#include <utility>

namespace {

// Whether the option at args[i] has its `count` values behind it: as many further arguments,
// none of them an option ("-o", "-h", or "--" and a letter), so that "--seconds -o f.wav"
// misses its value instead of taking "-o". "-1" is a value.
bool valuesFollow(const CliArgs &args, std::size_t i, std::size_t count)
{
    // args.size() - i - 1 counts the arguments after position i, and parse only calls this with i
    // < args.size(). For args {"--x", "0"} at i = 0 with count 2, 1 < 2 gives false.
    if (args.size() - i - 1 < count)
        return false;
    for (std::size_t k = i + 1; k <= i + count; ++k) {
        const std::string &a = args[k];
        // Only exact "-o" and "-h", or "--" followed by a letter, count as options. So "-1", "-x"
        // and a lone "--" are accepted as values.
        const bool option = a == "-o" || a == "-h"
            || (a.size() > 2 && a[0] == '-' && a[1] == '-'
                && std::isalpha(static_cast<unsigned char>(a[2])));
        if (option)
            return false;
    }
    return true;
}

bool isBlank(const std::string &text)
{
    // Blank means nothing is left after rt::trim, so "  " is as empty as "".
    return rt::trim(text).empty();
}

} // namespace

int badArguments(const FunctionCommand &command, const std::string &message)
{
    // The message, a blank line, then the whole usage. The fixed return of 2 lets callers return
    // it directly as the exit status.
    std::fprintf(stderr, "brisel-cli %s: %s\n\n%s", command.name, message.c_str(), command.usage);
    return 2;
}

void reportNoValue(
    const FunctionCommand &command, const std::string &function, const std::string &failure)
{
    // Flushes standard output first, so lines already printed there come before this error when
    // both streams share a destination.
    flushOut();
    std::fprintf(stderr, "brisel-cli %s: '%s': error: %s (at every x of the range)\n", command.name,
        printable(function).c_str(), printable(failure).c_str());
}

ArgumentParser::Option::Option(std::string_view name, std::size_t valueCount, Take take)
    : m_name(name)
    , m_valueCount(valueCount)
    , m_take(std::move(take))
{ }

ArgumentParser::ArgumentParser(const FunctionCommand &command)
    : m_command(command)
{ }

void ArgumentParser::functions(std::vector<std::string> &functions)
{
    // Only the pointer is kept here; finish copies every taken function into the vector.
    m_functions = &functions;
}

void ArgumentParser::function(std::string &function, const char *further, BlankFunction blank)
{
    m_function = &function;
    // further starts the message that takeFunction gives a second function.
    m_further = further;
    m_blank = blank;
}

ArgumentParser::Option &ArgumentParser::declare(
    std::string_view name, std::size_t valueCount, Option::Take take)
{
    // Pushing onto a deque moves no existing element. The reference returned here, and the ones
    // that numbers and number capture in m_reads, therefore stay valid as more options are
    // declared.
    m_options.push_back(Option(name, valueCount, std::move(take)));
    return m_options.back();
}

ArgumentParser::Option &ArgumentParser::flag(const char *name, bool &set)
{
    // A flag has no values; its Take sets the bound bool each time the flag appears.
    return declare(name, 0, [&set](const std::vector<std::string> &) {
        set = true;
        return std::nullopt;
    });
}

ArgumentParser::Option &ArgumentParser::text(const char *name, std::string &value)
{
    return declare(name, 1, [&value](const std::vector<std::string> &values) {
        // A repeated option overwrites the earlier value, so the last one given wins.
        value = values[0];
        return std::nullopt;
    });
}

ArgumentParser::Option &ArgumentParser::option(const char *name, ReadValue read)
{
    // A message returned by read becomes the fault that parse reports as a bad argument.
    return declare(name, 1, [read = std::move(read)](const std::vector<std::string> &values) {
        return read(values[0]);
    });
}

ArgumentParser::Option &ArgumentParser::output(std::optional<std::string> &file)
{
    return option("-o", [&file](const std::string &name) -> std::optional<std::string> {
        // The name is stored before the empty check, so even a refused -o "" leaves file set to
        // "".
        file = name;
        if (name.empty())
            return "-o needs a file name";
        return std::nullopt;
    });
}

ArgumentParser::Option &ArgumentParser::numbers(
    const char *name, std::size_t valueCount, std::vector<Extended> &values)
{
    // With no Take, the values stay in option.m_values until finish runs this read. A bad number
    // is therefore reported only after the function and required-option checks have passed.
    Option &option = declare(name, valueCount, nullptr);
    m_reads.push_back([this, &option, &values]() -> std::optional<int> {
        // An option that was never given has no m_values, so values is left untouched.
        for (const std::string &text : option.m_values) {
            const std::optional<Extended> number = readNumber(text);
            if (!number)
                return 2;
            values.push_back(*number);
        }
        return std::nullopt;
    });
    return option;
}

ArgumentParser::Option &ArgumentParser::number(const char *name, std::optional<Extended> &value)
{
    Option &option = declare(name, 1, nullptr);
    m_reads.push_back([this, &option, &value]() -> std::optional<int> {
        // When --at is absent, value keeps whatever the caller set; readNumber has already printed
        // its message before 2 is returned.
        if (option.m_given) {
            value = readNumber(option.m_values[0]);
            if (!value)
                return 2;
        }
        return std::nullopt;
    });
    return option;
}

void ArgumentParser::rangeOptions(RangeTexts &texts, RangeAxes axes)
{
    // into builds a Take that copies an option's two values into one minimum and maximum pair.
    const auto into = [](std::string &minimum, std::string &maximum) {
        return [&minimum, &maximum](const std::vector<std::string> &values) {
            minimum = values[0];
            maximum = values[1];
            return std::nullopt;
        };
    };
    declare("--x", 2, into(texts.xMin, texts.xMax));
    if (axes == RangeAxes::XY)
        declare("--y", 2, into(texts.yMin, texts.yMax));
}

void ArgumentParser::rangeTexts(RangeTexts &texts)
{
    rangeOptions(texts, RangeAxes::XY);
    m_reads.push_back([this, &texts]() -> std::optional<int> {
        // This read only validates the four texts; they stay as written, and nothing converted is
        // stored.
        for (const std::string *text : {&texts.xMin, &texts.xMax, &texts.yMin, &texts.yMax}) {
            if (!readNumber(*text))
                return 2;
        }
        return std::nullopt;
    });
}

void ArgumentParser::ranges(PlotRanges &ranges, RangeAxes axes)
{
    // The texts go into m_rangeTexts and are converted by orderedRanges only once every argument
    // is taken.
    rangeOptions(m_rangeTexts, axes);
    m_reads.push_back([this, &ranges]() -> std::optional<int> {
        try {
            // A text that is no number (EConvertError) gives status 2 with the usage. Any other
            // BriselError, such as a range that stays empty, is reported without the usage and
            // gives 1.
            ranges = orderedRanges(m_rangeTexts);
        } catch (const EConvertError &e) {
            return bad(e.what());
        } catch (const BriselError &e) {
            reportError(e.what());
            return 1;
        }
        return std::nullopt;
    });
}

std::optional<int> ArgumentParser::parse(const CliArgs &args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // --help ends parsing with status 0, but only when no earlier argument has already been
        // refused.
        if (a == "--help" || a == "-h") {
            writeOut(m_command.usage);
            return 0;
        }
        Option *option = find(a);
        std::optional<std::string> fault;
        // A known option whose values don't follow falls through to the "missing value" message
        // below. Any other argument beginning with "--" is also refused, while "-x" becomes a
        // function.
        if (option && valuesFollow(args, i, option->m_valueCount)) {
            const auto values = args.begin() + static_cast<std::ptrdiff_t>(i) + 1;
            option->m_values.assign(
                values, values + static_cast<std::ptrdiff_t>(option->m_valueCount));
            option->m_given = true;
            // Skips past the values just taken, so they are not read again as functions.
            i += option->m_valueCount;
            if (option->m_take)
                fault = option->m_take(option->m_values);
        } else if (option || a.rfind("--", 0) == 0) {
            fault = "unknown option or missing value: '" + a + "'";
        } else {
            fault = takeFunction(a);
        }
        if (fault)
            return bad(*fault);
    }
    return finish();
}

ArgumentParser::Option *ArgumentParser::find(const std::string &argument)
{
    for (Option &option : m_options) {
        if (option.m_name == argument)
            return &option;
    }
    return nullptr;
}

std::optional<std::string> ArgumentParser::takeFunction(const std::string &argument)
{
    // Refused checks blankness before the count, so a blank second function is "empty function".
    // RefusedAfterCount checks the count first, so a second function is refused as one too many
    // even when blank.
    if (m_blank == BlankFunction::Refused && isBlank(argument))
        return "empty function";
    // Set only by function(), which allows a single FUNCTION. A second one gives, for example,
    // "one function only: 'x^2'".
    if (m_function && !m_taken.empty())
        return std::string(m_further) + " '" + argument + "'";
    if (m_blank == BlankFunction::RefusedAfterCount && isBlank(argument))
        return "empty function";
    // Missing lets a blank function through here; finish then treats it as no function at all.
    m_taken.push_back(argument);
    return std::nullopt;
}

// What follows the arguments: a function, the options required, then the numbers and ranges.
std::optional<int> ArgumentParser::finish()
{
    // Only the first function is checked for blankness, since with Missing there can only be one.
    if (m_taken.empty() || (m_blank == BlankFunction::Missing && isBlank(m_taken.front())))
        return bad("no function given");
    if (m_functions)
        *m_functions = m_taken;
    if (m_function)
        *m_function = m_taken.front();
    for (const Option &option : m_options) {
        // Required options are checked in declaration order, and the first one missing is
        // reported.
        if (option.m_missing && !option.m_given)
            return bad(option.m_missing);
    }
    // The first read that returns a status stops the rest; each read has already printed its own
    // message.
    for (const std::function<std::optional<int>()> &read : m_reads) {
        if (const std::optional<int> status = read())
            return status;
    }
    return std::nullopt;
}

std::optional<Extended> ArgumentParser::readNumber(const std::string &text) const
{
    const std::optional<Extended> number = rt::tryStrToFloat(text);
    // The message is printed here, but nullopt is still returned; each caller turns that into
    // status 2 without printing again.
    if (!number)
        bad(EConvertError::invalidFloat(text).what());
    return number;
}
