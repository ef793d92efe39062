#pragma once

// Saving a file: the bytes replace what stands at the path, and only what the user may replace.

#include "runtime/errors.h"

#include <string>
#include <string_view>

namespace rt {

// EFCreateError that also keeps the system's reason (an errno value), for callers that show
// it; what() is the usual "Cannot create file NAME".
class EFSaveError : public EFCreateError
{
public:
    EFSaveError(std::string_view fileName, int cause)
        : EFCreateError(fileName)
        , m_cause(cause)
    { }
    int cause() const noexcept { return m_cause; }

private:
    int m_cause;
};

// Writes bytes to path.
// - A regular file, or a symbolic link to one, is replaced whole and atomically: the bytes go
//   to a temporary file in the file's folder (a name of fixed length, so any name that fits a
//   folder can be saved), which is synced and renamed over it, keeping its mode. A link stays
//   a link and the file it points to is replaced; a failure never harms the previous file.
// - A path that does not exist is created the same way, with mode 0666 less the umask; a
//   symbolic link that points nowhere creates the file it names.
// - Anything else that exists (a device, a FIFO, a terminal, /dev/stdout) is opened and
//   written into as it stands; it is neither truncated nor replaced. A FIFO waits for a reader.
// A target that the user may not write, by its mode bits as well as by access() (see
// mayWrite), is refused and left untouched. Every failure throws EFSaveError naming path.
void saveFile(const std::string &path, std::string_view bytes);

} // namespace rt
