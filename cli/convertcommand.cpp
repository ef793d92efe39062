#include "cli/commands.h"

#include "converter/conversion.h"
#include "converter/unittables.h"
#include "runtime/errors.h"
#include "runtime/numread.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const char convertHelp[]
    = "usage: brisel-cli convert TABLE UNIT [VALUE]\n"
      "\n"
      "Converts between the units of one table and prints one line per unit, in table order:\n"
      "the unit's caption, a tab, and the result with four decimals (results of 1E18 and\n"
      "more in the E form).\n"
      "\n"
      "  TABLE   length, volume, area or weight\n"
      "  UNIT    the unit's index from 0, or its caption (leading and trailing blanks do not\n"
      "          count, so \"m³\" names \" m³\")\n"
      "  VALUE   a number in UNIT, read with '.' as the decimal separator and an optional\n"
      "          exponent; without it, the worth of one UNIT in every unit is printed\n"
      "\n"
      "Exit status: 0 done; 1 the result leaves the number range (the error is printed);\n"
      "2 an unknown table or unit, or a VALUE that is no number (\"Invalid Number.\").\n"
      "\n"
      "Example: brisel-cli convert volume 4 1\n";

bool isIndex(const std::string &text)
{
    if (text.empty() || text.size() > 3)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The unit named by its index or by its caption; nullopt when there is none.
std::optional<int> findUnit(const UnitTable &table, const std::string &name)
{
    if (isIndex(name)) {
        const int index = std::stoi(name);
        if (static_cast<std::size_t>(index) < table.units.size())
            return index;
        return std::nullopt;
    }
    const std::string wanted = rt::trim(name);
    for (std::size_t i = 0; i < table.units.size(); ++i) {
        if (rt::trim(table.units[i].caption) == wanted)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

void printResults(const UnitTable &table, const std::vector<std::string> &texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view caption = table.units[i].caption;
        std::fprintf(stdout, "%.*s\t%s\n", static_cast<int>(caption.size()), caption.data(),
            texts[i].c_str());
    }
}

int usageError(const char *message, const std::string &what)
{
    std::fprintf(stderr, "brisel-cli convert: %s '%s'\n", message, what.c_str());
    return 2;
}

} // namespace

int runConvert(const CliArgs &args)
{
    for (const std::string &arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(convertHelp, stdout);
            return 0;
        }
    }
    if (args.size() < 2 || args.size() > 3) {
        std::fputs(convertHelp, stderr);
        return 2;
    }
    const UnitTable *table = unitTableByName(args[0]);
    if (!table)
        return usageError("unknown table (length, volume, area or weight):", args[0]);
    const std::optional<int> unit = findUnit(*table, args[1]);
    if (!unit)
        return usageError("unknown unit:", args[1]);
    try {
        if (args.size() == 2) {
            printResults(*table, ConvertOneUnit(*table, *unit));
            return 0;
        }
        const std::optional<Extended> value = rt::tryStrToFloat(args[2]);
        if (!value) {
            std::fputs("Invalid Number.\n", stderr);
            return 2;
        }
        printResults(*table, ConvertValue(*table, *unit, *value));
        return 0;
    } catch (const BriselError &error) {
        std::fprintf(stderr, "%s\n", errorBoxText(error.what()).c_str());
        return 1;
    }
}
