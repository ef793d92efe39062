#include "runtime/filesave.h"

#include "runtime/filehandle.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// As many symbolic links as the kernel follows in one path before it gives ELOOP.
constexpr int maxLinkHops = 40;

// 0 when every byte was written, else the errno of the failure.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the user may write the existing file st describes. access() alone is not enough:
// root passes it for every file, and would replace a file that its owner made read-only. So
// the mode bits must allow writing as well: the owner's bit for the file's owner, any write
// bit for anyone else.
bool mayWrite(const std::string &path, const struct stat &st)
{
    const mode_t bits = st.st_uid == ::geteuid() ? S_IWUSR : (S_IWUSR | S_IWGRP | S_IWOTH);
    return (st.st_mode & bits) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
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

// Writes bytes to a temporary file in target's folder and renames it over target. replaced
// describes the file that stands there, or is null when there is none. shownName is the name
// the errors give.
void replaceAtomically(const std::string &shownName, const std::string &target,
    std::string_view bytes, const struct stat *replaced)
{
    const std::string folder = folderOf(target);
    std::string temp = folder + "/.brisel-XXXXXX";
    FileHandle file(::mkostemp(temp.data(), O_CLOEXEC));
    if (file.get() < 0)
        throw EFSaveError(shownName, errno);
    if (replaced)
        keepOwner(file.get(), *replaced);
    const mode_t mode = replaced ? replaced->st_mode & 07777 : newFileMode();
    int cause = writeAll(file.get(), bytes);
    if (cause == 0 && ::fchmod(file.get(), mode) != 0)
        cause = errno;
    if (cause == 0 && ::fsync(file.get()) != 0)
        cause = errno;
    const int closed = file.close();
    if (cause == 0)
        cause = closed;
    if (cause == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        cause = errno;
    if (cause != 0) {
        ::unlink(temp.c_str());
        throw EFSaveError(shownName, cause);
    }
    syncFolder(folder);
}

// Writes bytes into what stands at path, as it stands.
void writeInto(const std::string &path, std::string_view bytes)
{
    FileHandle file(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        throw EFSaveError(path, errno);
    int cause = writeAll(file.get(), bytes);
    const int closed = file.close();
    if (cause == 0)
        cause = closed;
    if (cause != 0)
        throw EFSaveError(path, cause);
}

} // namespace

void saveFile(const std::string &path, std::string_view bytes)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            throw EFSaveError(path, errno);
        replaceAtomically(path, danglingLinkTarget(path), bytes, nullptr);
        return;
    }
    if (!mayWrite(path, st))
        throw EFSaveError(path, EACCES);
    if (S_ISREG(st.st_mode))
        replaceAtomically(path, realPath(path), bytes, &st);
    else
        writeInto(path, bytes);
}

} // namespace rt
