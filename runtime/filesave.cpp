#include "runtime/filesave.h"

#include "runtime/filehandle.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// As many symbolic links as the kernel follows in one path before it gives ELOOP.
constexpr int maxLinkHops = 40;
// With progress: the bytes written between two reports, and the longest wait for a target
// that takes no bytes before progress hears again (and may cancel).
constexpr std::size_t sliceBytes = std::size_t(1) << 20;
constexpr int waitSliceMs = 100;
// The hidden name a finished file takes until it is renamed over its target.
constexpr char tempNamePattern[] = "/.brisel-XXXXXX";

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

// The replacement keeps the owner and group of the file it replaces where the user may give
// them (root always; others their own groups); otherwise it stays the user's.
void keepOwner(int fd, const struct stat &replaced)
{
    if (replaced.st_uid == ::geteuid() && replaced.st_gid == ::getegid())
        return;
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
        // Not allowed: the new file stays the user's, as a new file would be.
    }
}

void syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file that the new contents are written to, in the target's folder: unnamed while it is
// written where the file system allows (it vanishes with the process until named), else a
// hidden temporary. Either way it takes a hidden name once complete and is renamed over the
// target; a failure removes that name.
class NewContents
{
public:
    explicit NewContents(const std::string &folder)
        : m_folder(folder)
        , m_file(open(folder, m_name))
        , m_error(m_file.get() < 0 ? errno : 0)
    { }
    ~NewContents()
    {
        if (!m_name.empty())
            ::unlink(m_name.c_str());
    }
    NewContents(const NewContents &) = delete;
    NewContents &operator=(const NewContents &) = delete;

    // 0 once the file is open, else the errno of the failure.
    int error() const { return m_error; }
    int fd() const { return m_file.get(); }

    // Links the complete unnamed file to a hidden name (a named one has its name); 0 or errno.
    int name()
    {
        for (int attempt = 0; m_name.empty() && attempt < 100; ++attempt) {
            std::string name = m_folder + tempNamePattern;
            const int made = ::mkstemp(name.data()); // finds a free name for the link
            if (made < 0)
                return errno;
            ::close(made);
            ::unlink(name.c_str());
            if (linkTo(name) == 0)
                m_name = name;
            else if (errno != EEXIST)
                return errno;
        }
        return m_name.empty() ? EEXIST : 0;
    }

    int close() { return m_file.close(); }

    // Renames the named file over target; 0 or errno.
    int renameTo(const std::string &target)
    {
        if (::rename(m_name.c_str(), target.c_str()) != 0)
            return errno;
        m_name.clear();
        return 0;
    }

private:
    // An unnamed file in folder, or where the file system cannot make one (kernels without
    // O_TMPFILE give EISDIR, file systems without it EOPNOTSUPP) a hidden one, named in name.
    static int open(const std::string &folder, std::string &name)
    {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return fd;
        std::string temp = folder + tempNamePattern;
        const int named = ::mkostemp(temp.data(), O_CLOEXEC);
        if (named >= 0)
            name = temp;
        return named;
    }

    int linkTo(const std::string &name) const
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != ENOENT)
            return -1;
        return ::linkat(fd(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH); // without /proc
    }

    std::string m_folder;
    std::string m_name; // the file's name once it has one
    FileHandle m_file;
    int m_error;
};

// Writes bytes to a new file in target's folder and puts it in target's place. replaced
// describes the file that stands there, or is null when there is none. shownName is the name
// the errors give. false when the writer's progress cancelled.
bool replaceAtomically(const std::string &shownName, const std::string &target,
    std::string_view bytes, const struct stat *replaced, Writer &writer)
{
    const std::string folder = folderOf(target);
    NewContents file(folder);
    if (file.error() != 0)
        throw EFSaveError(shownName, file.error());
    if (replaced)
        keepOwner(file.fd(), *replaced);
    const mode_t mode = replaced ? replaced->st_mode & 07777 : newFileMode();
    int cause = writer.write(file.fd(), bytes);
    if (writer.cancelled())
        return false;
    if (cause == 0 && ::fchmod(file.fd(), mode) != 0)
        cause = errno;
    if (cause == 0 && ::fsync(file.fd()) != 0)
        cause = errno;
    if (cause == 0)
        cause = file.name();
    const int closed = file.close();
    if (cause == 0)
        cause = closed;
    if (cause == 0)
        cause = file.renameTo(target);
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
        throw EFSaveError(path, ENXIO, noFifoReader);
    if (file.get() < 0)
        throw EFSaveError(path, errno);
    int cause = writer.write(file.get(), bytes);
    const int closed = file.close();
    if (writer.cancelled())
        return false;
    if (cause == 0)
        cause = closed;
    if (cause != 0)
        throw EFSaveError(path, cause);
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
    if (const int refused = mayWrite(path, st))
        throw EFSaveError(path, refused);
    if (S_ISREG(st.st_mode))
        return replaceAtomically(path, realPath(path), bytes, &st, writer);
    return writeInto(path, st, bytes, writer);
}

} // namespace

EFSaveError::EFSaveError(std::string_view fileName, int cause)
    : EFSaveError(fileName, cause, reasonOf(cause))
{ }

EFSaveError::EFSaveError(std::string_view fileName, int cause, std::string_view reason)
    : EFCreateError(std::string(fileName).append(": ").append(reason))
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
