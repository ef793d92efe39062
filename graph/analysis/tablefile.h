#pragma once

// The table of values saved as a CSV file (graph/analysis/valuetabletext.h) through its own
// save dialog, with the list file's safe saving (runtime/filesave.h). Texts are UTF-8.

#include "graph/analysis/valuetable.h"
#include "runtime/progress.h"

#include <optional>
#include <string>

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

// Asks for a file name and saves the table's CSV there, numbers with '.' whatever the user's
// separator (a comma would split them into two fields), through rt::saveFile, which progress
// may cancel. Returns the path saved, or nullopt when the dialog or the progress cancelled.
// Throws EFSaveError (runtime/filesave.h) when the file cannot be written.
std::optional<std::string> saveTable(
    const ValueTable &table, TableFileDialog &dialog, rt::Progress &progress);
