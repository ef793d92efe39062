/*
 * Finds a unit of a UnitTable from a command-line word. The word is taken as an index when it is
 * one to three digits within the table; otherwise it is matched against each caption's names from
 * unitNames: the trimmed caption, its text before a parenthesised ending, and its ASCII spelling.
 */
#include "cli/unitnames.h"

#include "runtime/numread.h"

#include <algorithm>

namespace {

// The ASCII stand-ins of the captions' non-ASCII symbols, as UTF-8.
struct Spelling
{
    std::string_view symbol;
    std::string_view ascii;
};
constexpr Spelling asciiSpellings[] = {{"\u00B2", "2"}, {"\u00B3", "3"}, {"\u2113", "l"}};

std::string asciiSpelling(std::string text)
{
    for (const Spelling &s : asciiSpellings) {
        // The search resumes after the inserted text, so "m³" becomes "m3" without rescanning the
        // replacement.
        for (std::size_t at = text.find(s.symbol); at != std::string::npos;
             at = text.find(s.symbol, at + s.ascii.size()))
            text.replace(at, s.symbol.size(), s.ascii);
    }
    return text;
}

// "평" for "평(坪)": the text before a parenthesised ending; empty when there is none.
std::string beforeParentheses(const std::string &caption)
{
    const std::size_t open = caption.find('(');
    // Only the first '(' counts, and the caption must end in ')'; a caption starting with '('
    // gives no alias.
    if (open == 0 || open == std::string::npos || caption.back() != ')')
        return {};
    return rt::trim(std::string_view(caption).substr(0, open));
}

std::optional<int> indexIn(const UnitTable &table, std::string_view text)
{
    // The length check keeps std::stoi from overflowing; "1000" is rejected before conversion.
    if (text.empty() || text.size() > 3
        || !std::all_of(text.begin(), text.end(), [](char c) { return rt::isDigit(c); }))
        return std::nullopt;
    const int index = std::stoi(std::string(text));
    if (static_cast<std::size_t>(index) >= table.units.size())
        return std::nullopt;
    return index;
}

} // namespace

std::vector<std::string> unitNames(std::string_view caption)
{
    std::vector<std::string> names {rt::trim(caption)};
    // An empty alias, or one equal to a name already present, is skipped: "m²" gives {"m²", "m2"}.
    for (std::string alias : {beforeParentheses(names.front()), asciiSpelling(names.front())}) {
        if (!alias.empty() && std::find(names.begin(), names.end(), alias) == names.end())
            names.push_back(std::move(alias));
    }
    return names;
}

std::optional<int> findUnit(const UnitTable &table, std::string_view name)
{
    // A name of digits is always tried as an index before any caption.
    if (const std::optional<int> index = indexIn(table, name))
        return index;
    const std::string wanted = rt::trim(name);
    // The first unit whose names hold the trimmed word wins.
    for (std::size_t i = 0; i < table.units.size(); ++i) {
        const std::vector<std::string> names = unitNames(table.units[i].caption);
        if (std::find(names.begin(), names.end(), wanted) != names.end())
            return static_cast<int>(i);
    }
    return std::nullopt;
}
