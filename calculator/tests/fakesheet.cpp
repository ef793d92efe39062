/*
 * Keeps the fake sheet's text as UTF-8 lines and maps flat indices to lines, counting each line as
 * its code points plus one for the break; replaceLine may split its text into several lines and
 * puts the caret at the end of the last.
 */
#include "calculator/tests/fakesheet.h"

#include <algorithm>

namespace {

int chars(std::string_view text)
{
    // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts once.
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::vector<std::string> splitLines(std::string_view text)
{
    // One empty line to start, so empty text gives one line and a trailing newline a trailing
    // empty line.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

} // namespace

FakeSheet::FakeSheet(std::vector<std::string> lines_, int caret_)
    : lines(std::move(lines_))
    , caret(caret_)
{
    // endIndex reads lines.back(), which needs at least one line.
    if (lines.empty())
        lines.emplace_back();
}

std::string FakeSheet::line(int i) const
{
    return i >= 0 && i < lineCount() ? lines[i] : std::string();
}

void FakeSheet::replaceLine(int i, std::string_view text)
{
    const std::vector<std::string> parts = splitLines(text);
    lines.erase(lines.begin() + i);
    lines.insert(lines.begin() + i, parts.begin(), parts.end());
    const int last = i + static_cast<int>(parts.size()) - 1;
    caret = lineStart(last) + chars(lines[last]);
}

void FakeSheet::insertLine(int i, std::string_view text)
{
    lines.insert(lines.begin() + i, std::string(text));
}

void FakeSheet::clear()
{
    lines = {""};
    caret = 0;
}

int FakeSheet::lineFromIndex(int index) const
{
    int start = 0;
    for (int i = 0; i < lineCount(); ++i) {
        start += chars(lines[i]) + 1;
        if (index < start)
            return i;
    }
    return lineCount() - 1;
}

int FakeSheet::lineStart(int line) const
{
    int start = 0;
    for (int i = 0; i < line && i < lineCount(); ++i)
        start += chars(lines[i]) + 1;
    return start;
}

void FakeSheet::setCaret(int index)
{
    caret = std::clamp(index, 0, endIndex());
}

int FakeSheet::endIndex() const
{
    return lineStart(lineCount() - 1) + chars(lines.back());
}
