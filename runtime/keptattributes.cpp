#include "runtime/keptattributes.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace rt {

namespace {

// The bytes of a list or value of extended attributes that read(buffer, size) gives; nullopt
// when they cannot be read. A size that grew meanwhile is asked for again.
template<typename Read>
std::optional<std::vector<char>> readAttributeBytes(Read read)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::vector<char> bytes(std::size_t(size) + 1); // room for a value grown by a little
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(std::size_t(got));
            return bytes;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void keepOwner(int fd, const struct stat &replaced)
{
    if (replaced.st_uid == ::geteuid() && replaced.st_gid == ::getegid())
        return;
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) == 0)
        return;
    if (replaced.st_gid != ::getegid() && ::fchown(fd, uid_t(-1), replaced.st_gid) != 0) {
        // Not a member of the group either: the file stays the user's, as a new file would be.
    }
}

void keepMode(int fd, mode_t mode)
{
    if (::fchmod(fd, mode) != 0) {
        // The new file was made private (0600), so a mode that cannot be set never shows it to
        // more users than the file it replaces did.
    }
}

void keepExtendedAttributes(const std::string &path, int fd)
{
    const char *file = path.c_str();
    const std::vector<char> names = readAttributeBytes([file](char *buffer, std::size_t size) {
        return ::llistxattr(file, buffer, size);
    }).value_or(std::vector<char>());
    for (std::size_t at = 0; at < names.size();) {
        const char *name = names.data() + at;
        at += ::strnlen(name, names.size() - at) + 1;
        const std::optional<std::vector<char>> value
            = readAttributeBytes([file, name](char *buffer, std::size_t size) {
                  return ::lgetxattr(file, name, buffer, size);
              });
        if (value && ::fsetxattr(fd, name, value->data(), value->size(), 0) != 0) {
            // Refused (a security label the user may not set, a file system that holds no
            // such attribute): the new file goes without it.
        }
    }
}

} // namespace rt
