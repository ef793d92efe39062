#pragma once

// Saving a file: the bytes replace what stands at the path, and only what the user may replace.

#include "runtime/errors.h"
#include "runtime/progress.h"

#include <string>
#include <string_view>

namespace rt {

// What a save did with its target: made or replaced it, or wrote into it as it stood.
enum class SaveTarget { Created, WrittenInto };

// EFCreateError that names the system's reason: what() is "Cannot create file NAME: REASON",
// or "Cannot write file NAME: REASON" for a target written into, REASON the system's English
// text for cause (an errno value, e.g. "No space left on device") unless given.
class EFSaveError : public EFCreateError
{
public:
    EFSaveError(std::string_view fileName, int cause, SaveTarget target = SaveTarget::Created);
    EFSaveError(std::string_view fileName, int cause, std::string_view reason,
        SaveTarget target = SaveTarget::Created);
    int cause() const noexcept { return m_cause; }

private:
    int m_cause;
};

// The reason given when a FIFO is saved to that no process reads.
inline constexpr char noFifoReader[] = "nobody reads the FIFO";
// The reason given when a file to be written in place was replaced by another (a FIFO, a
// symbolic link, another file) between the save's look at it and its opening.
inline constexpr char targetReplaced[] = "the file was replaced while it was being saved";

// Writes bytes to path, waiting as long as the target makes it wait, as command-line tools do.
// - A regular file, or a symbolic link to one, is replaced whole and atomically: the bytes go
//   to a new file in the file's folder, which is synced and renamed over it. That file is
//   unnamed while it is written (O_TMPFILE) and given a name only once complete, so a crash
//   leaves nothing behind; where the file system cannot make unnamed files it is a hidden
//   temporary (".brisel-", the process id and a random part), and the temporaries that killed
//   saves left in the folder are removed by a later save there once they are provably stale
//   (runtime/newcontents.h). The new file keeps the owner, mode and extended attributes (ACLs,
//   security labels) of the one it replaces as far as the user may set them and the file
//   system hold them (runtime/keptattributes.h); what cannot be kept is no error.
//   A link stays a link and the file it points to is replaced; a failure never harms the
//   previous file.
// - A regular file is written in place instead, keeping the file itself, when it has more than
//   one name (so that every name sees the save), when its folder refuses a new file (the user
//   may write the file but not the folder) and when its folder refuses to have it renamed
//   over (a sticky folder, for a file of someone else), as editors do. Room for the new
//   contents is taken first, or where the file system cannot reserve room its free space is
//   checked: a save that does not fit fails before a byte is overwritten. The file is opened
//   as it was examined, without waiting and without following a link; whatever another
//   process put at its name meanwhile is refused (targetReplaced). A failure or a kill while
//   the bytes go in leaves the file partly written.
// - A path that does not exist is created the same way, with mode 0666 less the umask; a
//   symbolic link that points nowhere creates the file it names.
// - Anything else that exists (a device, a FIFO, a terminal, /dev/stdout) is opened and
//   written into as it stands; it is neither truncated nor replaced. A FIFO waits for a reader.
// A target that the user may not write, by its mode bits as well as by access() (see
// mayWrite), is refused and left untouched. Every failure throws EFSaveError naming path.
void saveFile(const std::string &path, std::string_view bytes);

// saveFile for a window, which must never hang on its target. A target that is not a regular
// file is opened without waiting: a FIFO that no process reads is refused at once (EFSaveError
// with the reason noFifoReader). The bytes are written in slices, into a FIFO or device
// without blocking; between slices, and every short while that the target keeps the writer
// waiting, progress hears the bytes written so far (of bytes.size()). false when progress
// cancelled: a regular file is then left as it was; a FIFO or device has taken what was
// written before. Only syncing a regular file to its disk, and a file written in place, which
// takes its bytes at once and tells progress nothing, cannot be cancelled.
bool saveFile(const std::string &path, std::string_view bytes, Progress &progress);

} // namespace rt
