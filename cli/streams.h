#pragma once

// Standard output and input of brisel-cli, with their failures. stdio tells of a failed write
// only by a return value, with the cause in errno at that moment, and a later flush may not
// fail again; so every write goes through here and the first failure's cause is kept.

#include <string>
#include <string_view>

// printf to standard output. After a failure nothing more is written.
[[gnu::format(printf, 1, 2)]] void printOut(const char *format, ...);
void writeOut(std::string_view text);
// Flushes what was written so far (before a message on standard error, so both show in order).
void flushOut();
// Whether a write to standard output has failed.
bool outputFailed();

// Flushes standard output. After a failure says so on standard error, naming the cause, and
// returns 1 (or status, when that already tells of a failure); otherwise returns status.
int finishOutput(int status);

// text with its control characters written as escapes (\n, \r, \t, \xHH), so that a message
// that quotes a file name or a function stays one line.
std::string printable(std::string_view text);
// Reports an error that ends a command (a file that cannot be written, a range too narrow) on
// standard error, after what standard output holds so far: "brisel-cli: " and the error
// box's text of message (errorBoxText), made printable.
void reportError(std::string_view message);

// Standard input, line by line as it comes, so that a user typing lines sees each answer at
// once.
class InputLines
{
public:
    enum class LineEnds {
        Every, // CR LF, LF and a lone CR each end a line, as in the function-list file
        LineFeed, // LF ends a line, and a CR at the line's end is dropped
    };
    explicit InputLines(LineEnds ends);
    ~InputLines();
    InputLines(const InputLines &) = delete;
    InputLines &operator=(const InputLines &) = delete;

    // The next line into line; false at the end of the input or after a failure to read.
    bool next(std::string &line);
    // After next gave false: whether reading failed. Then the cause has been reported on
    // standard error.
    bool failed() const { return m_failure != 0; }

private:
    bool readChunk();

    LineEnds m_ends;
    char *m_buffer = nullptr; // getline's, holding the current chunk: up to and with an LF
    std::size_t m_capacity = 0;
    std::string_view m_chunk; // the part of the chunk not yet handed out
    int m_failure = 0;
};
