/*
 * Writes a ValueTable as text. tableText writes the header and then each row, passing each field
 * to a FieldWriter that fits it to its format. tableAsTsv and tableAsCsv each choose the field
 * separator, the line end and the writer. Cells become text through cellText.
 */
#include "graph/analysis/valuetabletext.h"

#include "runtime/numformat.h"

#include <algorithm>

namespace {

using FieldWriter = void (*)(std::string &out, const std::string &field);

// The header and the rows, each field written by `field`, separated by `separator` and each
// row ended by `lineEnd`.
std::string tableText(const ValueTable &table, char decimalSeparator, char separator,
    const char *lineEnd, FieldWriter field)
{
    std::string out;
    field(out, "x");
    for (const std::string &function : table.functions) {
        out += separator;
        field(out, function);
    }
    out += lineEnd;
    // This relies on cells having one row for each x; Tabulation pushes both together.
    for (std::size_t row = 0; row < table.xs.size(); ++row) {
        field(out, rt::formatGeneral(table.xs[row], decimalSeparator));
        for (const TableCell &cell : table.cells[row]) {
            out += separator;
            field(out, cellText(cell, decimalSeparator));
        }
        out += lineEnd;
    }
    return out;
}

void tsvField(std::string &out, const std::string &field)
{
    // The field is flattened in a copy: "a\tb" becomes "a b".
    std::string flat = field;
    std::replace_if(
        flat.begin(), flat.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    out += flat;
}

void csvField(std::string &out, const std::string &field)
{
    // A field is quoted only when needed. With ',' as the decimal separator, 1.5 becomes "1,5" and
    // is quoted.
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        // A double quote is doubled inside the quotes: a"b is written "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string cellText(const TableCell &cell, char decimalSeparator)
{
    // A value takes precedence. Without one the error message is shown, which is empty for a blank
    // function.
    if (cell.value)
        return rt::formatGeneral(*cell.value, decimalSeparator);
    return cell.error;
}

std::string tableAsTsv(const ValueTable &table, char decimalSeparator)
{
    return tableText(table, decimalSeparator, '\t', "\n", tsvField);
}

std::string tableAsCsv(const ValueTable &table, char decimalSeparator)
{
    return tableText(table, decimalSeparator, ',', "\r\n", csvField);
}
