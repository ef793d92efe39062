#pragma once

// Loading a function-list file (graph/list/listfile.h): only a regular file is read, once, in parts
// that are decoded as they come (graph/list/listdecoder.h); between two parts a long load shows its
// progress and may be cancelled. A file whose entries might not fit in the memory available is
// refused before it is read, or as soon as what was read does not fit.

#include "graph/list/dialogs.h"
#include "graph/list/listdecoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The size of the parts, between which LoadProgress::advance is told the bytes read so far (of
// the file's size as its total).
inline constexpr std::size_t loadPartBytes = std::size_t(4) << 20;

// The most memory a load takes, the view of the list included (bench/listmemory.sh measures
// it), for each entry, for each byte of the file, and besides:
// - an entry: 32 bytes in blocks of 512 (ListEntries, some 35 bytes with the blocks' own), the
//   heap's 8 to 24 bytes for its line's block (none for an empty line), and the view's item for
//   its row (Qt's QTreeView, 40 bytes). A file of line ends, each byte an entry, is the worst;
// - a byte: the line's byte once, and while a line is read the room it grows in (a string that
//   doubles, then the entry's copy: up to 3 bytes for each byte of a huge line);
// - besides: a part, and what the bytes decoded between two looks at the budget may add before
//   the second look (graph/list/listload.cpp).
inline constexpr std::uint64_t loadBytesPerEntry = 100;
inline constexpr std::uint64_t loadBytesPerFileByte = 4;
inline constexpr std::uint64_t loadFixedBytes = std::uint64_t(16) << 20;

// The memory that a load of `entries` entries from `bytes` bytes of a file takes at most, by
// the figures above (UINT64_MAX when that passes the 64-bit range).
std::uint64_t loadMemory(std::uint64_t entries, std::uint64_t bytes);

// The entries of the file at path and its unreadable lines, or nullopt when progress cancelled
// the load. What the load takes (loadMemory) must fit in memoryBudget: a file is refused before
// it is read when its size alone does not fit (counting it as one entry), and while it is read
// as soon as what it has made so far does not. So a file whose size is not known (one of /proc
// tells 0), or that grows while it is read, is counted as it comes. Throws EFOpenError:
// "Cannot open file PATH" when the file cannot be opened or read, followed by ": not a regular
// file" for a folder, a FIFO, a device or a socket, which are refused without reading from them
// or waiting for a writer, and by ": too large to load" when it does not fit (also when memory
// ran out while loading, or the list would be longer than maxListEntries).
std::optional<DecodedList> loadListFile(
    const std::string &path, LoadProgress &progress, std::uint64_t memoryBudget);

// The user's notice for a file with unreadable lines, e.g. "Line 3 of b.cal holds bytes that
// code page 949 cannot read: ...".
std::string unreadableLinesNotice(const std::string &path, const UnreadableLines &lines);
