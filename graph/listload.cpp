#include "graph/listload.h"

#include "graph/listdecoder.h"
#include "runtime/errors.h"
#include "runtime/filehandle.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// begin on the way in, end on every way out.
class ProgressScope
{
public:
    ProgressScope(LoadProgress &progress, std::uint64_t total)
        : m_progress(progress)
    {
        m_progress.begin(total);
    }
    ~ProgressScope() { m_progress.end(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

private:
    LoadProgress &m_progress;
};

class NoProgress : public LoadProgress
{
public:
    void begin(std::uint64_t) override { }
    bool advance(std::uint64_t) override { return true; }
    void end() override { }
};

EFOpenError refused(const std::string &path, const char *why)
{
    return EFOpenError(path + ": " + why);
}

// Opening waits for nothing: without O_NONBLOCK, opening a FIFO would wait for a writer.
int openForReading(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat st;
    // A socket cannot be opened at all; say why, as for the other special files.
    if (fd < 0 && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw refused(path, "not a regular file");
    if (fd < 0)
        throw EFOpenError(path);
    return fd;
}

// The size of the open file when it is a regular one, which is then read with ordinary
// (blocking) reads.
std::uint64_t regularFileSize(int fd, const std::string &path)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw EFOpenError(path);
    if (!S_ISREG(st.st_mode))
        throw refused(path, "not a regular file");
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw EFOpenError(path);
    return static_cast<std::uint64_t>(st.st_size);
}

// Reads up to `size` bytes into `into`; 0 at the end of the file.
std::size_t readSome(int fd, char *into, std::size_t size, const std::string &path)
{
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw EFOpenError(path);
    }
}

// Reads the file in parts, each decoded as it comes; nullopt when the progress cancelled.
std::optional<std::vector<ListEntry>> readAndDecode(
    int fd, std::uint64_t size, const std::string &path, LoadProgress &progress)
{
    ListDecoder decoder(size);
    std::string part(loadPartBytes, '\0');
    std::uint64_t done = 0;
    for (;;) {
        const std::size_t got = readSome(fd, part.data(), part.size(), path);
        if (got == 0)
            return decoder.finish();
        decoder.feed(std::string_view(part.data(), got));
        done += got;
        if (!progress.advance(done))
            return std::nullopt;
    }
}

} // namespace

std::optional<std::vector<ListEntry>> loadListFile(const std::string &path, LoadProgress &progress)
{
    const rt::FileHandle file(openForReading(path));
    const std::uint64_t size = regularFileSize(file.get(), path);
    const ProgressScope scope(progress, size);
    try {
        return readAndDecode(file.get(), size, path, progress);
    } catch (const std::bad_alloc &) {
        throw refused(path, "too large to load");
    }
}

std::vector<ListEntry> loadListFile(const std::string &path)
{
    NoProgress none;
    return *loadListFile(path, none);
}
