/*
 * Joins every entry's code page 949 line, each followed by CR LF.
 */
#include "graph/list/listfile.h"

#include "runtime/errors.h"

std::string encodeList(const ListEntries &entries)
{
    std::string bytes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        try {
            entries[i].appendLine(bytes);
        } catch (const EEncodingError &e) {
            // Entries are numbered from 1 in the error message.
            throw EEncodingError("Entry " + std::to_string(i + 1) + " (\"" + entries[i].function()
                + "\") cannot be saved: " + e.what());
        }
        bytes += "\r\n";
    }
    return bytes;
}
