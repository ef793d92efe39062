/*
 * Routes every write to standard output through one place, so that the first failure's errno is
 * kept in outputFailure and every later write is skipped. finishOutput, called last, turns that
 * failure into a message on standard error and an exit status. reportError and InputLines flush
 * standard output before writing to standard error, so the two streams stay in order. InputLines
 * reads standard input with getline, one LF-ended chunk at a time, and cuts each chunk into lines
 * by the chosen line ends.
 */
#include "cli/streams.h"

#include "runtime/errors.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int outputFailure = 0; // errno of the first failed write to standard output, or 0

void noteOutputFailure()
{
    // Keeps only the first cause; a failing call may leave errno at 0, and then EIO stands in as
    // the cause.
    if (outputFailure == 0)
        outputFailure = errno != 0 ? errno : EIO;
}

} // namespace

void printOut(const char *format, ...)
{
    if (outputFailure != 0)
        return;
    std::va_list args;
    va_start(args, format);
    // Cleared first, so that any errno found afterwards was set by this call.
    errno = 0;
    if (std::vfprintf(stdout, format, args) < 0)
        noteOutputFailure();
    va_end(args);
}

void writeOut(std::string_view text)
{
    if (outputFailure != 0)
        return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        noteOutputFailure();
}

void flushOut()
{
    if (outputFailure != 0)
        return;
    errno = 0;
    if (std::fflush(stdout) != 0)
        noteOutputFailure();
}

bool outputFailed()
{
    return outputFailure != 0;
}

int finishOutput(int status)
{
    flushOut();
    // ferror catches a failure that no call here saw, such as one inside an earlier implicit
    // flush.
    if (outputFailure == 0 && std::ferror(stdout))
        outputFailure = EIO;
    if (outputFailure == 0)
        return status;
    std::fprintf(
        stderr, "brisel-cli: cannot write to standard output: %s\n", std::strerror(outputFailure));
    // A status that already tells of a failure is kept; 0 becomes 1.
    return status != 0 ? status : 1;
}

InputLines::InputLines(LineEnds ends)
    : m_ends(ends)
{ }

InputLines::~InputLines()
{
    std::free(m_buffer);
}

bool InputLines::readChunk()
{
    errno = 0;
    // getline grows m_buffer as needed and returns the byte count, keeping the LF; -1 means end of
    // input or an error.
    const ssize_t n = ::getline(&m_buffer, &m_capacity, stdin);
    if (n >= 0) {
        m_chunk = std::string_view(m_buffer, static_cast<std::size_t>(n));
        return true;
    }
    // Plain end of input is silent; only a read error is recorded and reported.
    if (std::ferror(stdin)) {
        m_failure = errno != 0 ? errno : EIO;
        flushOut();
        std::fprintf(
            stderr, "brisel-cli: cannot read standard input: %s\n", std::strerror(m_failure));
    }
    return false;
}

bool InputLines::next(std::string &line)
{
    if (m_chunk.empty() && !readChunk())
        return false;
    if (m_ends == LineEnds::LineFeed) {
        // A chunk ends with its LF, but at the end of the input.
        std::string_view text = m_chunk;
        m_chunk = {};
        if (!text.empty() && text.back() == '\n')
            text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        line.assign(text);
        return true;
    }
    // A chunk holds one or more lines, each ended by CR, LF or CR LF (the last one by nothing
    // at the end of the input). A CR LF pair never spans two chunks: a chunk ends at an LF.
    const std::size_t end = m_chunk.find_first_of("\r\n");
    line.assign(m_chunk.substr(0, end));
    if (end == std::string_view::npos) {
        m_chunk = {};
    } else {
        const bool crLf
            = m_chunk[end] == '\r' && end + 1 < m_chunk.size() && m_chunk[end + 1] == '\n';
        m_chunk.remove_prefix(end + (crLf ? 2 : 1));
    }
    return true;
}

std::string printable(std::string_view text)
{
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\t')
            shown += "\\t";
        else if (byte < 0x20 || byte == 0x7F) {
            // Room for the backslash, the x, two hex digits and the NUL.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else
            shown += c;
    }
    return shown;
}

void reportError(std::string_view message)
{
    flushOut();
    std::fprintf(stderr, "brisel-cli: %s\n", printable(errorBoxText(message)).c_str());
}
