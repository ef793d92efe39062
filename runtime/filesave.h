#pragma once

// Saving a file: the bytes replace what stands at the path.

#include <string>
#include <string_view>

namespace rt {

// Writes bytes to path. The bytes go to a temporary file in the same folder, synced and then
// renamed over path, so a failure never harms the previous file; a path that is a symbolic
// link replaces the file it points to, not the link. On any failure the temporary file is
// removed, path is untouched, and EFCreateError names path.
void saveFile(const std::string &path, std::string_view bytes);

} // namespace rt
