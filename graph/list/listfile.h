#pragma once

// The function-list file ("*.cal"): one line per entry, function TAB caption TAB colour, CR LF
// after every line, in code page 949. Its reading is in graph/list/listdecoder.h and
// graph/list/listload.h; saving it in FunctionList::save.

#include "graph/list/listentry.h"

#include <string>

// The file's bytes for these entries (ListEntry::appendLine, each followed by CR LF): an empty
// list gives no bytes. Throws EEncodingError naming the entry when a text the user gave cannot
// be written in code page 949.
std::string encodeList(const ListEntries &entries);
