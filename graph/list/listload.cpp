#include "graph/list/listload.h"

#include "runtime/errors.h"
#include "runtime/filehandle.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
std::optional<DecodedList> readAndDecode(int fd, const std::string &path, LoadProgress &progress)
{
    ListDecoder decoder;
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

// Whether a file of fileSize bytes can be loaded within memoryBudget bytes.
bool fitsInMemory(std::uint64_t fileSize, std::uint64_t memoryBudget)
{
    return memoryBudget >= loadFixedBytes
        && fileSize <= (memoryBudget - loadFixedBytes) / loadBytesPerFileByte;
}

std::string lineNumbers(const UnreadableLines &lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.first.size(); ++i) {
        const bool last = i + 1 == lines.first.size() && lines.count == lines.first.size();
        text += i == 0 ? "" : last ? " and " : ", ";
        text += std::to_string(lines.first[i]);
    }
    if (lines.count > lines.first.size())
        text += " and " + std::to_string(lines.count - lines.first.size()) + " more";
    return text;
}

} // namespace

std::optional<std::uint64_t> availableMemory()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kib = 0;
    std::string unit;
    while (meminfo >> key >> kib >> unit) {
        if (key == "MemAvailable:")
            return kib * 1024;
    }
    return std::nullopt;
}

std::optional<DecodedList> loadListFile(
    const std::string &path, LoadProgress &progress, std::uint64_t memoryBudget)
{
    const rt::FileHandle file(openForReading(path));
    const std::uint64_t size = regularFileSize(file.get(), path);
    if (!fitsInMemory(size, memoryBudget))
        throw refused(path, "too large to load");
    const rt::ProgressScope scope(progress, size);
    try {
        return readAndDecode(file.get(), path, progress);
    } catch (const std::bad_alloc &) {
        throw refused(path, "too large to load");
    } catch (const std::length_error &) {
        throw refused(path, "too large to load");
    }
}

std::string unreadableLinesNotice(const std::string &path, const UnreadableLines &lines)
{
    const bool one = lines.count == 1;
    return std::string(one ? "Line " : "Lines ") + lineNumbers(lines) + " of " + path
        + (one ? " holds" : " hold")
        + " bytes that code page 949 cannot read. They are shown as \xEF\xBF\xBD and saved back "
          "as they are.";
}
