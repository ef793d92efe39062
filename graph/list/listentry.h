#pragma once

// One entry of the graph window's function list, as the list shows it and the list file
// stores it: a function text, a caption and a colour text (a Windows colour value as signed
// decimal text), and the row's check box, which the file never stores.
//
// An entry read from a list file keeps its line's bytes as they stand in code page 949 and
// writes them back unchanged: bytes that code page 949 cannot read, fields beyond the third and
// missing fields included. A text the user gives (an added entry, a new caption or colour) is
// kept in UTF-8 and encoded when the list is saved; the line is then written with all three
// fields. Such a text is put on one line (rt::onOneLine): a TAB or line break in it becomes a
// space, so that it can never cut its line into other fields or other entries. Texts read as
// UTF-8, with U+FFFD for each byte that code page 949 cannot read.
//
// A list file may hold millions of entries, so an entry is small: 32 bytes and one block on the
// heap for its line (none for an empty line). A line holds less than 4 GiB.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

enum class ListField { Function, Caption, Color };

class ListEntry
{
public:
    ListEntry() = default;
    // An entry of the user's, from UTF-8 texts (each put on one line).
    ListEntry(std::string_view function, std::string_view caption, std::string_view color);
    // The entry of a list file's line (without its line end), its bytes kept as they stand.
    // Throws std::length_error for a line of 4 GiB or more.
    static ListEntry fromLine(std::string_view line);

    ListEntry(const ListEntry &other);
    ListEntry &operator=(const ListEntry &other);
    ListEntry(ListEntry &&) noexcept = default;
    ListEntry &operator=(ListEntry &&) noexcept = default;
    ~ListEntry() = default;

    // The field's text in UTF-8. With a limit, no more than about `limit` bytes of it, cut
    // between two characters (what a view shows of a huge text).
    std::string text(ListField field, std::size_t limit = std::string::npos) const;
    std::string function() const { return text(ListField::Function); }
    std::string caption() const { return text(ListField::Caption); }
    std::string color() const { return text(ListField::Color); }
    // A new text from the user (UTF-8, put on one line) for a field; the other fields keep
    // theirs.
    void setText(ListField field, std::string_view utf8);
    // Trims the field at both ends (characters of code 32 and below), keeping its bytes.
    void trimText(ListField field);

    bool checked() const { return (m_flags & checkedFlag) != 0; }
    void setChecked(bool checked);

    // Appends the entry's line in code page 949, without a line end. Throws EEncodingError,
    // "in its caption, " (or function text, colour) and rt::utf8ToCp949's message, when a text
    // the user gave has no code page 949 form.
    void appendLine(std::string &bytes) const;

private:
    static constexpr std::uint8_t checkedFlag = 1;
    static std::uint8_t utf8Flag(ListField field) { return std::uint8_t(2 << int(field)); }

    ListEntry(std::string_view line, std::uint8_t flags);
    void replace(ListField field, std::string_view bytes, bool utf8);
    std::string_view stored(ListField field) const;
    std::string_view rest() const;
    bool isUtf8(ListField field) const { return (m_flags & utf8Flag(field)) != 0; }

    std::unique_ptr<char[]> m_line; // the line's bytes; null when it has none
    std::uint32_t m_size = 0;
    // Where the function, the caption and the colour end: at a TAB, or at m_size when the line
    // has no more TABs. Fields after a missing TAB are empty; the colour's end starts the rest.
    std::uint32_t m_ends[3] = {0, 0, 0};
    std::uint8_t m_flags = 0; // checkedFlag, and utf8Flag for each text the user gave
};

// The entries of a list, in a container that grows without moving them (a list of millions
// of entries never needs room for two copies of itself).
using ListEntries = std::deque<ListEntry>;
