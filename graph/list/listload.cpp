#include "graph/list/listload.h"

#include "runtime/errors.h"
#include "runtime/filehandle.h"

#include <cerrno>
#include <fcntl.h>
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

// The bytes decoded between two looks at the budget: the entries they make may pass it by no
// more than loadFixedBytes leaves room for.
constexpr std::size_t budgetCheckBytes = std::size_t(64) << 10;
static_assert(budgetCheckBytes * (loadBytesPerEntry + loadBytesPerFileByte) < loadFixedBytes / 2);

// Decodes a part in slices, and refuses the file once what it takes passes the budget.
void decodeWithinBudget(ListDecoder &decoder, std::string_view part, std::uint64_t before,
    std::uint64_t memoryBudget, const std::string &path)
{
    for (std::size_t at = 0; at < part.size(); at += budgetCheckBytes) {
        const std::string_view slice = part.substr(at, budgetCheckBytes);
        decoder.feed(slice);
        if (loadMemory(decoder.size(), before + at + slice.size()) > memoryBudget)
            throw refused(path, "too large to load");
    }
}

// Reads the file in parts, each decoded as it comes within the budget; nullopt when the
// progress cancelled.
std::optional<DecodedList> readAndDecode(
    int fd, const std::string &path, LoadProgress &progress, std::uint64_t memoryBudget)
{
    ListDecoder decoder;
    std::string part(loadPartBytes, '\0');
    std::uint64_t done = 0;
    for (;;) {
        const std::size_t got = readSome(fd, part.data(), part.size(), path);
        if (got == 0)
            return decoder.finish();
        decodeWithinBudget(decoder, std::string_view(part.data(), got), done, memoryBudget, path);
        done += got;
        if (!progress.advance(done))
            return std::nullopt;
    }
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

std::uint64_t loadMemory(std::uint64_t entries, std::uint64_t bytes)
{
    std::uint64_t forEntries = 0;
    std::uint64_t forBytes = 0;
    std::uint64_t total = 0;
    if (__builtin_mul_overflow(entries, loadBytesPerEntry, &forEntries)
        || __builtin_mul_overflow(bytes, loadBytesPerFileByte, &forBytes)
        || __builtin_add_overflow(forEntries, forBytes, &total)
        || __builtin_add_overflow(total, loadFixedBytes, &total))
        return UINT64_MAX;
    return total;
}

std::optional<DecodedList> loadListFile(
    const std::string &path, LoadProgress &progress, std::uint64_t memoryBudget)
{
    const rt::FileHandle file(openForReading(path));
    const std::uint64_t size = regularFileSize(file.get(), path);
    if (loadMemory(1, size) > memoryBudget)
        throw refused(path, "too large to load");
    const rt::ProgressScope scope(progress, size);
    try {
        return readAndDecode(file.get(), path, progress, memoryBudget);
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
