#pragma once

// The function-list file ("*.cal"): one line per entry, function TAB caption TAB colour, CR LF
// after every line, in code page 949. Entries hold UTF-8 texts in memory. Its reading is in
// graph/listdecoder.h and graph/listload.h.

#include "graph/listentry.h"

#include <string>
#include <vector>

// The file's bytes for these entries: an empty list gives no bytes. Throws EEncodingError
// naming the entry when one of its texts cannot be written in code page 949.
std::string encodeList(const std::vector<ListEntry> &entries);

// Writes the entries to path with rt::saveFile (runtime/filesave.h). Throws EEncodingError
// (nothing written) or EFCreateError.
void saveListFile(const std::string &path, const std::vector<ListEntry> &entries);
