#pragma once

// The table of values as text: for the clipboard as tab-separated values, for a file as
// comma-separated values (RFC 4180). Both begin with a header row, "x" and the functions;
// numbers are in the general number format with the given decimal separator.

#include "graph/analysis/valuetable.h"

#include <string>

// A cell as the table shows it: the value in the general number format, the error's message,
// or nothing for a blank function.
std::string cellText(const TableCell &cell, char decimalSeparator = '.');

// Rows ending in "\n", fields separated by tabs; a tab or line break inside a field becomes a
// space, so that every row keeps its columns.
std::string tableAsTsv(const ValueTable &table, char decimalSeparator = '.');

// Rows ending in CR LF, fields separated by commas; a field that holds a comma, a double quote,
// CR or LF is enclosed in double quotes, with each of its double quotes doubled.
std::string tableAsCsv(const ValueTable &table, char decimalSeparator = '.');
