#pragma once

// The function-list file ("*.cal"): one line per entry, function TAB caption TAB colour, CR LF
// after every line, in code page 949. Entries hold UTF-8 texts in memory. Its reading is in
// graph/listdecoder.h and graph/listload.h.

#include "graph/listentry.h"

#include <string>
#include <string_view>
#include <vector>

// The file's bytes for these entries: an empty list gives no bytes. Throws EEncodingError
// naming the entry when one of its texts cannot be written in code page 949.
std::string encodeList(const std::vector<ListEntry> &entries);

// Writes the entries to path. The bytes go to a temporary file in the same folder, which
// replaces path only when everything was written and synced, so a failure never harms the
// previous file. Throws EEncodingError (nothing written) or EFCreateError.
void saveListFile(const std::string &path, const std::vector<ListEntry> &entries);

// Writes bytes to path through a temporary file in the same folder that is synced and then
// renamed over path. On any failure the temporary file is removed, path is untouched, and
// EFCreateError names path.
void writeFileAtomically(const std::string &path, std::string_view bytes);
