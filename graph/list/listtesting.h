#pragma once

// For the tests and the fuzz target of the list file, never for the program: the reading rules
// spelled out the long way (lines, TAB fields), whole-file decoding, entry comparison and
// printing, and a progress that never cancels.

#include "graph/list/dialogs.h"
#include "graph/list/listdecoder.h"
#include "graph/list/listentry.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The lines of bytes: CR LF, a lone CR and a lone LF each end a line; a line end at the very end
// does not start a further line; no bytes give no lines.
std::vector<std::string_view> splitLines(std::string_view bytes);

// The n-th field (from 0) of a line whose fields are separated by TAB; empty when the line has
// fewer than n + 1 fields.
std::string tabField(std::string_view line, int n);

// The whole of bytes through one ListDecoder.
DecodedList decodeList(std::string_view bytes);

// The file's bytes as a save writes them back: every line followed by CR LF.
std::string withCrLf(std::string_view bytes);

// The entries of the file at path, without progress or memory budget.
ListEntries loadedEntries(const std::string &path);

// Entries are equal when they show the same texts and check box.
bool operator==(const ListEntry &a, const ListEntry &b);
void PrintTo(const ListEntry &entry, std::ostream *out);

class NoProgress : public rt::Progress
{
public:
    void begin(std::uint64_t) override { }
    bool advance(std::uint64_t) override { return true; }
    void end() override { }
};
