#include "runtime/newcontents.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// The hidden name a new file has until it is renamed over its target, a name no person
// chooses: the prefix, the process id of the save, '-', and the six letters or digits that
// mkstemp(3) puts for the X's. Its length is bounded (a process id has at most 10 digits),
// so that any name that fits a folder can be saved.
constexpr char tempPrefix[] = ".brisel-";
constexpr char tempLetters[] = "XXXXXX";
constexpr std::size_t tempPrefixLength = sizeof tempPrefix - 1;
constexpr std::size_t tempLettersLength = sizeof tempLetters - 1;
constexpr std::size_t maxPidDigits = 10;
// How many names a save tries before it gives up (each clash is a file made meanwhile).
constexpr int nameAttempts = 100;
// A temporary of an ended save is removed only once nothing has touched it for this long, so
// that a save of a process the sweep cannot see (another machine on a shared folder, another
// process namespace) is left to finish.
constexpr std::time_t staleSeconds = 10 * 60;

// The pattern of a temporary's name in folder, for mkstemp(3) to fill in.
std::string tempNamePattern(const std::string &folder)
{
    return folder + "/" + tempPrefix + std::to_string(::getpid()) + "-" + tempLetters;
}

bool isAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The process id in a temporary's name, or 0 for a name of any other shape.
pid_t temporaryOwner(std::string_view name)
{
    if (name.substr(0, tempPrefixLength) != tempPrefix)
        return 0;
    name.remove_prefix(tempPrefixLength);
    const std::size_t dash = name.find('-');
    const std::string_view digits = name.substr(0, dash);
    const std::string_view letters
        = dash == std::string_view::npos ? std::string_view() : name.substr(dash + 1);
    if (digits.empty() || digits.size() > maxPidDigits || digits[0] == '0'
        || letters.size() != tempLettersLength
        || !std::all_of(letters.begin(), letters.end(), isAlnum))
        return 0;
    std::uint64_t pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        pid = pid * 10 + static_cast<unsigned>(c - '0');
    }
    return pid <= std::uint64_t(std::numeric_limits<pid_t>::max()) ? static_cast<pid_t>(pid) : 0;
}

bool processExists(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

bool untouchedForLong(const struct stat &st)
{
    return st.st_mtime + staleSeconds < std::time(nullptr);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether a process other than this one has the file fd opened, where the file system tells
// (a write lease is granted only to the file's only opener); where it cannot tell, false. A
// lease broken meanwhile would signal SIGIO, which ends a process: SIGURG, ignored unless
// handled, is asked for instead.
bool openedElsewhere(int fd)
{
    ::fcntl(fd, F_SETSIG, SIGURG);
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0)
        return false;
    return errno == EAGAIN || errno == EBUSY;
}

// Takes the lock of a named temporary just made; false when a sweep removed the file
// meanwhile (it took the file for one of a killed save before the lock was there). A sweep
// holds the lock only while it looks, so this waits for it. A file system without locks
// leaves the file unlocked.
bool lockMadeTemporary(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return true;
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) { }
    }
    struct stat st;
    return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// Removes the temporary name in folder when it is stale (see removeStaleTemporaries).
void removeIfStale(int folder, const char *name, pid_t owner)
{
    struct stat named;
    if (processExists(owner) || ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid() || named.st_nlink != 1
        || !untouchedForLong(named))
        return;
    // Opened for writing where it may be (NFS gives an exclusive flock only to a writer), else
    // for reading (a temporary that took a mode without its owner's write bit).
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(folder, name, O_WRONLY | flags);
    if (fd < 0 && errno == EACCES)
        fd = ::openat(folder, name, O_RDONLY | flags);
    const FileHandle file(fd);
    struct stat opened;
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !sameFile(opened, named))
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return; // a save is writing it (or the file system has no locks: nothing is known)
    if (openedElsewhere(fd))
        return;
    struct stat now;
    if (::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, opened))
        ::unlinkat(folder, name, 0);
}

} // namespace

NewContents::NewContents(const std::string &folder)
    : m_folder(folder)
    , m_file(open())
    , m_error(m_file.get() < 0 ? errno : 0)
{ }

NewContents::~NewContents()
{
    if (!m_name.empty())
        ::unlink(m_name.c_str());
}

// An unnamed file in the folder, or where the file system cannot make one (kernels without
// O_TMPFILE give EISDIR, file systems without it EOPNOTSUPP) a hidden one, named in m_name.
// An unnamed file needs its lock only once it is named, and the link keeps it.
int NewContents::open()
{
    const int fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::flock(fd, LOCK_EX | LOCK_NB);
        return fd;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return -1;
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        std::string temp = tempNamePattern(m_folder);
        const int named = ::mkostemp(temp.data(), O_CLOEXEC);
        if (named < 0 || lockMadeTemporary(named)) {
            if (named >= 0)
                m_name = temp;
            return named;
        }
        ::close(named);
    }
    errno = EEXIST;
    return -1;
}

int NewContents::name()
{
    for (int attempt = 0; m_name.empty() && attempt < nameAttempts; ++attempt) {
        std::string name = tempNamePattern(m_folder);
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

int NewContents::linkTo(const std::string &name) const
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return -1;
    return ::linkat(fd(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH); // without /proc
}

int NewContents::renameTo(const std::string &target)
{
    if (::rename(m_name.c_str(), target.c_str()) != 0)
        return errno;
    m_name.clear();
    return 0;
}

void removeStaleTemporaries(const std::string &folder)
{
    DIR *const dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (const pid_t owner = temporaryOwner(entry->d_name))
            removeIfStale(::dirfd(dir), entry->d_name, owner);
    }
    ::closedir(dir);
}

} // namespace rt
