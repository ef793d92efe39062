/*
 * Turns a table of values into text. tableLines lays out a header of "x" and the function texts,
 * then one line per x with each cell's number or error message. tableAsTsv and tableAsCsv join
 * those cells with tabs or with quoted commas. readTableStep checks a typed step before a table is
 * built from it.
 */
#include "graph/analysis/tabletools.h"

#include "runtime/filesave.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <algorithm>
#include <vector>

namespace {

std::string cellText(const TableCell &cell, char separator)
{
    // A cell without a value shows its error message after "error: ".
    return cell.value ? rt::formatGeneral(*cell.value, separator) : "error: " + cell.error;
}

// The lines of the table as cells: the header, then a line per row.
std::vector<std::vector<std::string>> tableLines(const ValueTable &table, char separator)
{
    std::vector<std::vector<std::string>> lines;
    // The header: "x", then each function's text.
    lines.emplace_back(1, "x");
    lines.back().insert(lines.back().end(), table.functions.begin(), table.functions.end());
    for (std::size_t row = 0; row < table.xs.size(); ++row) {
        std::vector<std::string> line {rt::formatGeneral(table.xs[row], separator)};
        for (const TableCell &cell : table.cells[row])
            line.push_back(cellText(cell, separator));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string csvField(const std::string &text)
{
    // A field without a comma, quote or line break is written bare; any other is quoted with its
    // inner quotes doubled, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

} // namespace

Extended readTableStep(const std::string &text, Extended xMin, Extended xMax, char separator)
{
    // Read with the user's decimal separator; 0, a negative step and NaN all fail the test below,
    // since NaN compares false.
    const Extended step = rt::strToFloat(text, separator);
    if (!(step > 0))
        throw ETableStepError("The step must be above 0");
    // Negated so that an overflowing or NaN row count also throws, as happens with a step too
    // small for the quotient.
    if (!((xMax - xMin) / step < maxTableRows))
        throw ETableStepError("The step gives more than " + std::to_string(maxTableRows) + " rows");
    return step;
}

std::string tableAsTsv(const ValueTable &table, char decimalSeparator)
{
    std::string text;
    // Cells are joined by tabs with no quoting; the caller chooses the decimal separator.
    for (const std::vector<std::string> &line : tableLines(table, decimalSeparator)) {
        for (std::size_t i = 0; i < line.size(); ++i)
            text += (i == 0 ? "" : "\t") + line[i];
        text += '\n';
    }
    return text;
}

std::string tableAsCsv(const ValueTable &table)
{
    std::string text;
    // Always '.' as the decimal separator, with CRLF line ends.
    for (const std::vector<std::string> &line : tableLines(table, '.')) {
        for (std::size_t i = 0; i < line.size(); ++i)
            text += (i == 0 ? "" : ",") + csvField(line[i]);
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> saveTable(
    const ValueTable &table, TableFileDialog &dialog, rt::Progress &progress)
{
    const std::string bytes = tableAsCsv(table);
    std::optional<std::string> path = dialog.saveTableFileName();
    if (!path || !rt::saveFile(*path, bytes, progress))
        return std::nullopt;
    return path;
}
