#pragma once

// Loading a function-list file (graph/list/listfile.h): only a regular file is read, once, in parts
// that are decoded as they come (graph/list/listdecoder.h); between two parts a long load shows its
// progress and may be cancelled. A file whose entries might not fit in the memory available is
// refused before it is read.

#include "graph/list/dialogs.h"
#include "graph/list/listdecoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The size of the parts, between which LoadProgress::advance is told the bytes read so far (of
// the file's size as its total).
inline constexpr std::size_t loadPartBytes = std::size_t(4) << 20;

// The most memory a load takes per byte of the file, the view of the list included, and what it
// takes besides. The worst file is all line ends: each byte is an entry of its own, 32 bytes in
// blocks of 512 (ListEntries, some 35 bytes with the blocks' own), and a view keeps an item per
// row (Qt's QTreeView, 40 bytes). A longer line takes less per byte: its bytes once, and the
// heap's 8 to 24 bytes for its block. The rest: a part, and the room an unfinished line grows in.
inline constexpr std::uint64_t loadBytesPerFileByte = 80;
inline constexpr std::uint64_t loadFixedBytes = std::uint64_t(16) << 20;

// The memory that the program may still take: MemAvailable of /proc/meminfo; nullopt when it
// cannot be read.
std::optional<std::uint64_t> availableMemory();

// The entries of the file at path and its unreadable lines, or nullopt when progress cancelled
// the load. A file is refused before reading unless fileSize * loadBytesPerFileByte +
// loadFixedBytes fit in memoryBudget. Throws
// EFOpenError: "Cannot open file PATH" when the file cannot be opened or read, followed by
// ": not a regular file" for a folder, a FIFO, a device or a socket, which are refused without
// reading from them or waiting for a writer, and by ": too large to load" when it does not fit
// (also when memory ran out while loading, or the list would be longer than maxListEntries).
std::optional<DecodedList> loadListFile(
    const std::string &path, LoadProgress &progress, std::uint64_t memoryBudget);

// The user's notice for a file with unreadable lines, e.g. "Line 3 of b.cal holds bytes that
// code page 949 cannot read: ...".
std::string unreadableLinesNotice(const std::string &path, const UnreadableLines &lines);
