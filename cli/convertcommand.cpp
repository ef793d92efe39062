/*
 * Implements the convert subcommand: it checks for a help flag anywhere in the arguments, then the
 * argument count, then resolves the table by name and the unit within it. With no VALUE it asks
 * ConvertOneUnit for the worth of one unit in every unit; with a VALUE it reads the number and
 * asks ConvertValue. Either way the result texts are printed one line per unit, paired by index
 * with the table's captions. A lookup or number failure returns 2 with its message on standard
 * error, while a BriselError thrown by a conversion is reported and gives 1.
 */
#include "cli/commands.h"
#include "cli/streams.h"
#include "cli/unitnames.h"

#include "converter/conversion.h"
#include "converter/unittables.h"
#include "runtime/errors.h"
#include "runtime/numread.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Written to standard output for --help, and to standard error when the argument count is wrong.
const char convertHelp[]
    = "usage: brisel-cli convert TABLE UNIT [VALUE]\n"
      "\n"
      "Converts between the units of one table and prints one line per unit, in table order:\n"
      "the unit's caption, a tab, and the result with four decimals (results of 1E18 and\n"
      "more in the E form).\n"
      "\n"
      "  TABLE   length, volume, area or weight\n"
      "  UNIT    the unit's index from 0, or its caption without the blanks around it (\"m³\"\n"
      "          names \" m³\"), or the caption's Hangul part alone (\"평\" for \"평(坪)\"), or\n"
      "          an ASCII spelling of a caption with a superscript or ℓ (m2 ft2 yd2, m3 cm3 in3\n"
      "          ft3 yd3, l); an unknown UNIT lists the names of the table\n"
      "  VALUE   a number in UNIT, read with '.' as the decimal separator and an optional\n"
      "          exponent; without it, the worth of one UNIT in every unit is printed\n"
      "\n"
      "Exit status: 0 done; 1 the result leaves the number range (the error is printed), or\n"
      "standard output failed; 2 an unknown table or unit, or a VALUE that is no number\n"
      "(\"Invalid Number.\"). A reader of standard output that goes away ends the run by\n"
      "SIGPIPE (see brisel-cli --help).\n"
      "\n"
      "Examples: brisel-cli convert volume 4 1\n"
      "          brisel-cli convert area 평 30\n";

void printResults(const UnitTable &table, const std::vector<std::string> &texts)
{
    // texts is indexed alongside table.units, so it must not hold more entries than the table has
    // units.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view caption = table.units[i].caption;
        // The caption is a string_view that need not end in a NUL, so it is printed by size with
        // %.*s.
        printOut("%.*s\t%s\n", static_cast<int>(caption.size()), caption.data(), texts[i].c_str());
    }
}

// Names the unknown unit and lists, one unit a line, the index and names of each in table.
int unknownUnit(const UnitTable &table, const std::string &name)
{
    // Builds one line per unit, its index and then its names separated by commas: a unit at index
    // 3 with names A and B gives "  3  A, B".
    std::string list;
    for (std::size_t i = 0; i < table.units.size(); ++i) {
        list += "  " + std::to_string(i) + " ";
        const char *separator = " ";
        for (const std::string &unitName : unitNames(table.units[i].caption)) {
            list += separator + unitName;
            separator = ", ";
        }
        list += '\n';
    }
    // table.name is also a string_view, printed by size for the same reason as the captions.
    std::fprintf(stderr, "brisel-cli convert: unknown unit '%s'; the units of %.*s are:\n%s",
        name.c_str(), static_cast<int>(table.name.size()), table.name.data(), list.c_str());
    return 2;
}

int usageError(const char *message, const std::string &what)
{
    std::fprintf(stderr, "brisel-cli convert: %s '%s'\n", message, what.c_str());
    return 2;
}

} // namespace

int runConvert(const CliArgs &args)
{
    // A help flag anywhere wins before any other check, so "convert length --help" prints the help
    // and returns 0.
    for (const std::string &arg : args) {
        if (arg == "--help" || arg == "-h") {
            writeOut(convertHelp);
            return 0;
        }
    }
    // Only TABLE UNIT or TABLE UNIT VALUE is accepted; anything else shows the help on standard
    // error.
    if (args.size() < 2 || args.size() > 3) {
        std::fputs(convertHelp, stderr);
        return 2;
    }
    const UnitTable *table = unitTableByName(args[0]);
    if (!table)
        return usageError("unknown table (length, volume, area or weight):", args[0]);
    const std::optional<int> unit = findUnit(*table, args[1]);
    // An unknown unit is answered with the table's full list of units instead of the usage text.
    if (!unit)
        return unknownUnit(*table, args[1]);
    // The try block covers both kinds of conversion; a BriselError from either maps to status 1.
    try {
        if (args.size() == 2) {
            printResults(*table, ConvertOneUnit(*table, *unit));
            return 0;
        }
        // tryStrToFloat returns nullopt for text that is no number, and that case gives status 2
        // rather than an exception.
        const std::optional<Extended> value = rt::tryStrToFloat(args[2]);
        if (!value) {
            std::fputs("Invalid Number.\n", stderr);
            return 2;
        }
        printResults(*table, ConvertValue(*table, *unit, *value));
        return 0;
    } catch (const BriselError &error) {
        reportError(error.what());
        return 1;
    }
}
