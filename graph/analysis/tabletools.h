#pragma once

// The table of values as the window works with it: the step the user types, and the table
// handed on as tab-separated text for the clipboard or saved as a CSV file through its own save
// dialog, with the list file's safe saving (runtime/filesave.h). Texts are UTF-8.

#include "graph/analysis/valuetable.h"
#include "runtime/errors.h"
#include "runtime/progress.h"

#include <optional>
#include <string>

// The most rows a table is made with: a step that would give more is refused.
inline constexpr long maxTableRows = 10001;

// A step that gives no table: not above 0, or more than maxTableRows rows over the range.
class ETableStepError : public BriselError
{
public:
    using BriselError::BriselError;
    const char *className() const noexcept override { return "ETableStepError"; }
};

// The step typed into the table's step field, read as the range fields are (blanks at either
// end, the decimal separator given). Throws EConvertError for text that is no number and
// ETableStepError for a step that gives no table from xMin to xMax.
Extended readTableStep(const std::string &text, Extended xMin, Extended xMax, char separator);

inline constexpr char tableSaveTitle[] = "함숫값 표 저장";
inline constexpr char tableFileFilter[] = "CSV 파일|*.csv";
inline constexpr char tableFileExtension[] = "csv";

// The save dialog of a table: title tableSaveTitle, filter tableFileFilter, default extension
// tableFileExtension. nullopt when cancelled.
class TableFileDialog
{
public:
    virtual ~TableFileDialog() = default;
    virtual std::optional<std::string> saveTableFileName() = 0;
};

// A header line ("x" and the functions) and a line per row, TAB between the cells, LF after
// every line; numbers in the general number format with the separator given, a failing cell
// as "error: " and its message.
std::string tableAsTsv(const ValueTable &table, char decimalSeparator);

// The same as comma-separated values (RFC 4180: CR LF line ends, a cell that holds a comma, a
// quote or a line end quoted), numbers always with '.'.
std::string tableAsCsv(const ValueTable &table);

// Asks for a file name and saves the table's CSV there (rt::saveFile, which progress may
// cancel). Returns the path saved, or nullopt when the dialog or the progress cancelled.
// Throws EFSaveError (runtime/filesave.h) when the file cannot be written.
std::optional<std::string> saveTable(
    const ValueTable &table, TableFileDialog &dialog, rt::Progress &progress);
