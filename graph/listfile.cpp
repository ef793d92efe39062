#include "graph/listfile.h"

#include "runtime/cp949.h"
#include "runtime/errors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string encodeField(
    const ListEntry &entry, std::size_t index, const std::string &text, const char *column)
{
    try {
        return rt::utf8ToCp949(text);
    } catch (const EEncodingError &e) {
        throw EEncodingError("Entry " + std::to_string(index + 1) + " (\"" + entry.function
            + "\") cannot be saved: in its " + column + ", " + e.what());
    }
}

// A file descriptor closed on every path out.
class FileHandle
{
public:
    explicit FileHandle(int fd)
        : m_fd(fd)
    { }
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    int get() const { return m_fd; }
    // Closes now and tells whether that succeeded (a late write error shows here).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The mode a newly created file gets: the target's own mode when it exists, else 0666 less the
// process's umask.
mode_t targetMode(const std::string &path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Saving through a symbolic link replaces the file it points to, not the link.
std::string resolvedTarget(const std::string &path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char *real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string target(real);
    std::free(real);
    return target;
}

void syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

namespace {

// The UTF-8 form of the file: function TAB caption TAB colour CR LF per entry.
std::string joinedList(const std::vector<ListEntry> &entries)
{
    std::string text;
    for (const ListEntry &e : entries) {
        text += e.function;
        text += '\t';
        text += e.caption;
        text += '\t';
        text += e.color;
        text += "\r\n";
    }
    return text;
}

// Names the first entry that code page 949 cannot hold; called only after the whole text
// was refused.
[[noreturn]] void refuseEntry(const std::vector<ListEntry> &entries, const EEncodingError &error)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListEntry &e = entries[i];
        encodeField(e, i, e.function, "function text");
        encodeField(e, i, e.caption, "caption");
        encodeField(e, i, e.color, "colour");
    }
    throw error;
}

} // namespace

std::string encodeList(const std::vector<ListEntry> &entries)
{
    // One conversion for the whole text: code page 949 is stateless, so this equals the
    // fields converted one by one, at a fraction of the cost for long lists.
    try {
        return rt::utf8ToCp949(joinedList(entries));
    } catch (const EEncodingError &e) {
        refuseEntry(entries, e);
    }
}

void writeFileAtomically(const std::string &path, std::string_view bytes)
{
    const std::string target = resolvedTarget(path);
    const mode_t mode = targetMode(target);
    std::string temp = target + ".XXXXXX";
    FileHandle file(::mkstemp(temp.data()));
    if (file.get() < 0)
        throw EFCreateError(path);
    const bool written = writeAll(file.get(), bytes) && ::fchmod(file.get(), mode) == 0
        && ::fsync(file.get()) == 0;
    if (!file.close() || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw EFCreateError(path);
    }
    syncFolder(folderOf(target));
}

void saveListFile(const std::string &path, const std::vector<ListEntry> &entries)
{
    writeFileAtomically(path, encodeList(entries));
}
