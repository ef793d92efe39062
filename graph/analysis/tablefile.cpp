/*
 * Builds the CSV before asking for a path; a cancelled dialog, or a save that rt::saveFile reports
 * as false, gives nullopt.
 */
#include "graph/analysis/tablefile.h"

#include "graph/analysis/valuetabletext.h"
#include "runtime/filesave.h"

std::optional<std::string> saveTable(
    const ValueTable &table, TableFileDialog &dialog, rt::Progress &progress)
{
    const std::string bytes = tableAsCsv(table);
    std::optional<std::string> path = dialog.saveTableFileName();
    if (!path || !rt::saveFile(*path, bytes, progress))
        return std::nullopt;
    return path;
}
