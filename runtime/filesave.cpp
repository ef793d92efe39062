#include "runtime/filesave.h"

#include "runtime/filehandle.h"
#include "runtime/keptattributes.h"
#include "runtime/newcontents.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace rt {

namespace {

// As many symbolic links as the kernel follows in one path before it gives ELOOP.
constexpr int maxLinkHops = 40;
// With progress: the bytes written between two reports, and the longest wait for a target
// that takes no bytes before progress hears again (and may cancel).
constexpr std::size_t sliceBytes = std::size_t(1) << 20;
constexpr int waitSliceMs = 100;

std::string reasonOf(int cause)
{
    // The English text whatever the locale, as the program's other messages are English.
    const char *text = ::strerrordesc_np(cause);
    return text ? text : "Unknown error " + std::to_string(cause);
}

// A FIFO whose reader went away answers a write with SIGPIPE, which would end the program:
// while a save writes, the signal is held back and the write fails with EPIPE instead. One
// that arrives meanwhile is taken off the thread's pending signals before it is let through.
class BrokenPipeHeld
{
public:
    BrokenPipeHeld()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }
    ~BrokenPipeHeld()
    {
        if (!m_wasPending) {
            const timespec now {0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &now) == SIGPIPE) { }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    BrokenPipeHeld(const BrokenPipeHeld &) = delete;
    BrokenPipeHeld &operator=(const BrokenPipeHeld &) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_previous;
    bool m_wasPending = false;
};

// Writes bytes, blocking (no progress) or in slices told to progress. write() returns 0, or
// the errno of a failure, ECANCELED when progress cancelled.
class Writer
{
public:
    explicit Writer(Progress *progress)
        : m_progress(progress)
    { }

    bool waits() const { return m_progress == nullptr; }
    bool cancelled() const { return m_cancelled; }

    int write(int fd, std::string_view bytes)
    {
        std::uint64_t done = 0;
        while (!bytes.empty()) {
            const std::size_t slice = waits() ? bytes.size() : std::min(bytes.size(), sliceBytes);
            const ssize_t n = ::write(fd, bytes.data(), slice);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN && !waits()) {
                pollfd target {fd, POLLOUT, 0};
                ::poll(&target, 1, waitSliceMs);
                if (!tell(done))
                    return ECANCELED;
                continue;
            }
            if (n < 0)
                return errno;
            if (n == 0)
                return EIO;
            bytes.remove_prefix(static_cast<std::size_t>(n));
            done += static_cast<std::uint64_t>(n);
            if (!tell(done))
                return ECANCELED;
        }
        return 0;
    }

private:
    bool tell(std::uint64_t done)
    {
        if (waits() || m_progress->advance(done))
            return true;
        m_cancelled = true;
        return false;
    }

    Progress *m_progress;
    bool m_cancelled = false;
};

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// 0 when the user may write the existing file st describes, else the errno of the refusal.
// access() alone is not enough: root passes it for every file, and would replace a file that
// its owner made read-only. So the mode bits must allow writing as well: the owner's bit for
// the file's owner, any write bit for anyone else. A read-only mount gives EROFS.
int mayWrite(const std::string &path, const struct stat &st)
{
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    const mode_t bits = st.st_uid == ::geteuid() ? S_IWUSR : (S_IWUSR | S_IWGRP | S_IWOTH);
    return (st.st_mode & bits) != 0 ? 0 : EACCES;
}

// The name that path's symbolic links lead to when the last of them points nowhere: path
// itself when it is no link. A relative link is read from its own folder.
std::string danglingLinkTarget(const std::string &path)
{
    std::string name = path;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return name;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(name.c_str(), target, sizeof target);
        if (n < 0 || n == static_cast<ssize_t>(sizeof target))
            throw EFSaveError(path, n < 0 ? errno : ENAMETOOLONG);
        const std::string next(target, static_cast<std::size_t>(n));
        name = next.front() == '/' ? next : folderOf(name) + "/" + next;
    }
    throw EFSaveError(path, ELOOP);
}

std::string realPath(const std::string &path)
{
    char *real = ::realpath(path.c_str(), nullptr);
    if (!real)
        throw EFSaveError(path, errno);
    std::string resolved(real);
    std::free(real);
    return resolved;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::uint64_t roundedUp(std::uint64_t bytes, std::uint64_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

// 0 when the file system of fd, holding the regular file examined, has room for that file to
// take size bytes, else ENOSPC: the new contents need the blocks beyond those the file holds
// (all its size's where the file system tells no blocks). When the free space is unknown, 0:
// the writing finds out.
int freeSpaceFor(int fd, const struct stat &examined, std::uint64_t size)
{
    struct statvfs fs;
    if (::fstatvfs(fd, &fs) != 0)
        return 0;
    const std::uint64_t unit = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
    if (unit == 0)
        return 0;
    const std::uint64_t needed = roundedUp(size, unit);
    const std::uint64_t length = roundedUp(std::uint64_t(examined.st_size), unit);
    const std::uint64_t blocks = std::uint64_t(examined.st_blocks) * 512;
    const std::uint64_t held = blocks == 0 ? length : std::min(length, blocks);
    const std::uint64_t free = (::geteuid() == 0 ? fs.f_bfree : fs.f_bavail) * unit;
    return needed <= held || needed - held <= free ? 0 : ENOSPC;
}

// 0 when fd's file (the regular file examined) has room for size bytes, else the errno of the
// failure (ENOSPC, EDQUOT). The room is reserved; a file system that cannot reserve it
// (bindfs, FAT through FUSE: EOPNOTSUPP) has its free space checked instead.
int reserveRoom(int fd, const struct stat &examined, std::size_t size)
{
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0)
        return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    return freeSpaceFor(fd, examined, size);
}

// Opens the regular file at target for writing in place, as the save examined it: without
// waiting (a FIFO put at the name meanwhile would keep open() waiting for a reader) and
// without following a symbolic link put there, and only while it is the very file examined.
// Anything else at the name is refused (targetReplaced). Returns the descriptor.
int openExamined(
    const std::string &shownName, const std::string &target, const struct stat &examined)
{
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    FileHandle opened(::open(target.c_str(), flags));
    if (opened.get() < 0 && (errno == ELOOP || errno == ENXIO)) // a link; a FIFO nobody reads
        throw EFSaveError(shownName, ESTALE, targetReplaced, SaveTarget::WrittenInto);
    if (opened.get() < 0)
        throw EFSaveError(shownName, errno, SaveTarget::WrittenInto);
    struct stat st;
    if (::fstat(opened.get(), &st) != 0)
        throw EFSaveError(shownName, errno, SaveTarget::WrittenInto);
    if (!S_ISREG(st.st_mode) || st.st_dev != examined.st_dev || st.st_ino != examined.st_ino)
        throw EFSaveError(shownName, ESTALE, targetReplaced, SaveTarget::WrittenInto);
    const int status = ::fcntl(opened.get(), F_GETFL);
    ::fcntl(opened.get(), F_SETFL, status & ~O_NONBLOCK);
    return opened.release();
}

// Writes bytes over the regular file at target, the file examined, keeping the file itself:
// its other names, its owner, mode and extended attributes stay. The room for the new
// contents is taken first, so that a full disk fails the save before a byte is overwritten; a
// failure while writing, or a kill, leaves the file partly written, as an editor's save in
// place does. The bytes go in at once, whatever the writer's progress says: a cancel would
// leave the file half written.
bool writeInPlace(const std::string &shownName, const std::string &target,
    const struct stat &examined, std::string_view bytes)
{
    FileHandle file(openExamined(shownName, target, examined));
    Writer whole(nullptr);
    int cause = reserveRoom(file.get(), examined, bytes.size());
    if (cause == 0)
        cause = whole.write(file.get(), bytes);
    if (cause == 0 && ::ftruncate(file.get(), off_t(bytes.size())) != 0)
        cause = errno;
    if (cause == 0 && ::fsync(file.get()) != 0)
        cause = errno;
    const int closed = file.close();
    if (cause == 0)
        cause = closed;
    if (cause != 0)
        throw EFSaveError(shownName, cause, SaveTarget::WrittenInto);
    return true;
}

// Writes bytes to a new file in target's folder and puts it in target's place (removing first
// the temporaries that killed saves left there). replaced describes the file that stands
// there, or is null when there is none; the new file keeps what it can of it. A replaced file
// is written in place where the folder refuses new files, and where it refuses to have the
// file renamed over (a sticky folder such as /tmp, for a file of someone else). shownName is
// the name the errors give. false when the writer's progress cancelled.
bool replaceAtomically(const std::string &shownName, const std::string &target,
    std::string_view bytes, const struct stat *replaced, Writer &writer)
{
    const std::string folder = folderOf(target);
    removeStaleTemporaries(folder);
    NewContents file(folder);
    if (file.error() != 0) {
        const bool refused = file.error() == EACCES || file.error() == EPERM;
        if (replaced && refused)
            return writeInPlace(shownName, target, *replaced, bytes);
        throw EFSaveError(shownName, file.error());
    }
    if (replaced) {
        keepOwner(file.fd(), *replaced);
        keepExtendedAttributes(target, file.fd());
    }
    int cause = writer.write(file.fd(), bytes);
    if (writer.cancelled())
        return false;
    if (cause == 0)
        keepMode(file.fd(), replaced ? replaced->st_mode & 07777 : newFileMode());
    if (cause == 0 && ::fsync(file.fd()) != 0)
        cause = errno;
    if (cause == 0)
        cause = file.name();
    if (cause == 0)
        cause = file.renameTo(target); // before the close, which lets go of the lock
    const int closed = file.close();
    if (cause == EPERM && replaced)
        return writeInPlace(shownName, target, *replaced, bytes);
    if (cause == 0)
        cause = closed;
    if (cause != 0)
        throw EFSaveError(shownName, cause);
    syncFolder(folder);
    return true;
}

// Writes bytes into what stands at path, as it stands. Without waiting, a FIFO that no process
// reads is refused at once (opening it for writing would wait for a reader).
bool writeInto(
    const std::string &path, const struct stat &st, std::string_view bytes, Writer &writer)
{
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (writer.waits() ? 0 : O_NONBLOCK);
    FileHandle file(::open(path.c_str(), flags));
    if (file.get() < 0 && errno == ENXIO && S_ISFIFO(st.st_mode))
        throw EFSaveError(path, ENXIO, noFifoReader, SaveTarget::WrittenInto);
    if (file.get() < 0)
        throw EFSaveError(path, errno, SaveTarget::WrittenInto);
    int cause = writer.write(file.get(), bytes);
    const int closed = file.close();
    if (writer.cancelled())
        return false;
    if (cause == 0)
        cause = closed;
    if (cause != 0)
        throw EFSaveError(path, cause, SaveTarget::WrittenInto);
    return true;
}

bool save(const std::string &path, std::string_view bytes, Writer &writer)
{
    const BrokenPipeHeld held;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            throw EFSaveError(path, errno);
        return replaceAtomically(path, danglingLinkTarget(path), bytes, nullptr, writer);
    }
    if (const int refused = mayWrite(path, st)) {
        const bool replaced = S_ISREG(st.st_mode);
        throw EFSaveError(path, refused, replaced ? SaveTarget::Created : SaveTarget::WrittenInto);
    }
    if (S_ISREG(st.st_mode) && st.st_nlink > 1)
        return writeInPlace(path, realPath(path), st, bytes); // every name sees the save
    if (S_ISREG(st.st_mode))
        return replaceAtomically(path, realPath(path), bytes, &st, writer);
    return writeInto(path, st, bytes, writer);
}

} // namespace

EFSaveError::EFSaveError(std::string_view fileName, int cause, SaveTarget target)
    : EFSaveError(fileName, cause, reasonOf(cause), target)
{ }

EFSaveError::EFSaveError(
    std::string_view fileName, int cause, std::string_view reason, SaveTarget target)
    : EFCreateError(target == SaveTarget::Created ? "create" : "write",
        std::string(fileName).append(": ").append(reason))
    , m_cause(cause)
{ }

void saveFile(const std::string &path, std::string_view bytes)
{
    Writer waiting(nullptr);
    save(path, bytes, waiting);
}

bool saveFile(const std::string &path, std::string_view bytes, Progress &progress)
{
    const ProgressScope scope(progress, bytes.size());
    Writer inSlices(&progress);
    return save(path, bytes, inSlices);
}

} // namespace rt
