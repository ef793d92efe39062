#pragma once

// Loading a function-list file (graph/listfile.h): only a regular file is read, once, in parts
// that are decoded as they come (graph/listdecoder.h); between two parts a long load shows its
// progress and may be cancelled.

#include "graph/dialogs.h"
#include "graph/listentry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The size of the parts, between which LoadProgress::advance is told the bytes read so far (of
// the file's size as its total).
inline constexpr std::size_t loadPartBytes = std::size_t(4) << 20;

// The entries of the file at path (decodeList), or nullopt when progress cancelled the load.
// Throws EFOpenError: "Cannot open file PATH" when the file cannot be opened or read, followed
// by ": not a regular file" for a folder, a FIFO, a device or a socket, which are refused
// without reading from them or waiting for a writer, and by ": too large to load" when its
// entries do not fit in memory.
std::optional<std::vector<ListEntry>> loadListFile(const std::string &path, LoadProgress &progress);

// The same without progress.
std::vector<ListEntry> loadListFile(const std::string &path);
