/*
 * Holds an entry as one heap block of line bytes plus the offsets where its three fields end. Each
 * field read decodes code page 949 unless that field's UTF-8 flag is set. setText and trimText
 * rebuild the whole line through replace and the private constructor. appendLine writes the stored
 * bytes unchanged when no field is UTF-8 and otherwise encodes the user's texts.
 */
#include "graph/list/listentry.h"

#include "runtime/cp949.h"
#include "runtime/errors.h"
#include "runtime/numread.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Indexed in ListField order to name the field in encoding errors.
constexpr const char *fieldNames[] = {"function text", "caption", "colour"};

bool isAscii(std::string_view bytes)
{
    return std::none_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The first `limit` bytes or fewer, cut between two characters: of UTF-8, before a
// continuation byte; of code page 949, before a trail byte.
std::string_view cutUtf8(std::string_view text, std::size_t limit)
{
    // Callers pass only a limit below the text's size, so text[limit] exists.
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80)
        --limit;
    return text.substr(0, limit);
}

std::string_view cutCp949(std::string_view bytes, std::size_t limit)
{
    std::size_t at = 0;
    while (at < limit) {
        // A byte of 0x80 or more starts a two-byte character. With limit 3 and a lead byte at
        // offset 2, next would be 4, so the cut falls at 2.
        const std::size_t next = at + (static_cast<unsigned char>(bytes[at]) >= 0x80 ? 2 : 1);
        if (next > limit)
            break;
        at = next;
    }
    return bytes.substr(0, at);
}

} // namespace

ListEntry::ListEntry(std::string_view line, std::uint8_t flags)
    : m_flags(flags)
{
    // Below this size, every offset and m_size fit in uint32_t.
    if (line.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("list line of 4 GiB or more");
    m_size = std::uint32_t(line.size());
    if (m_size > 0) {
        m_line.reset(new char[m_size]);
        std::memcpy(m_line.get(), line.data(), m_size);
    }
    std::size_t from = 0;
    for (std::uint32_t &end : m_ends) {
        // Once a field runs to the line's end, the later fields end there too. Example: "x\ty"
        // gives ends {1,3,3}, so the caption is "y" and the colour is empty.
        const std::size_t tab = from <= line.size() ? line.find('\t', from) : line.npos;
        end = tab == line.npos ? m_size : std::uint32_t(tab);
        from = std::size_t(end) + 1;
    }
}

// Each text is put on one line, so the two inserted TABs are the only ones and the ends fall
// exactly between the three fields.
ListEntry::ListEntry(std::string_view function, std::string_view caption, std::string_view color)
    : ListEntry(
        rt::onOneLine(function) + '\t' + rt::onOneLine(caption) + '\t' + rt::onOneLine(color),
        std::uint8_t(utf8Flag(ListField::Function) | utf8Flag(ListField::Caption)
            | utf8Flag(ListField::Color)))
{ }

ListEntry ListEntry::fromLine(std::string_view line)
{
    return ListEntry(line, 0);
}

// The line block is copied byte by byte into a new allocation of its own.
ListEntry::ListEntry(const ListEntry &other)
    : m_line(other.m_size > 0 ? new char[other.m_size] : nullptr)
    , m_size(other.m_size)
    , m_ends {other.m_ends[0], other.m_ends[1], other.m_ends[2]}
    , m_flags(other.m_flags)
{
    if (m_size > 0)
        std::memcpy(m_line.get(), other.m_line.get(), m_size);
}

ListEntry &ListEntry::operator=(const ListEntry &other)
{
    // The copy is built first and then moved in, so a failed allocation leaves *this unchanged.
    if (this != &other)
        *this = ListEntry(other);
    return *this;
}

std::string_view ListEntry::stored(ListField field) const
{
    const std::string_view line(m_line.get(), m_size);
    const int index = int(field);
    // A field starts one past the TAB that ends the field before it.
    const std::size_t begin = index == 0 ? 0 : std::size_t(m_ends[index - 1]) + 1;
    if (begin > m_size)
        return {}; // the TAB before the field is missing
    return line.substr(begin, m_ends[index] - begin);
}

std::string_view ListEntry::rest() const
{
    // rest starts at the colour's ending TAB, so "a\tb\tc\td" gives "\td", and a three-field line
    // gives nothing.
    return std::string_view(m_line.get(), m_size).substr(m_ends[2]);
}

std::string ListEntry::text(ListField field, std::size_t limit) const
{
    std::string_view bytes = stored(field);
    // The cut follows the stored encoding so that it never splits a character.
    if (limit < bytes.size())
        bytes = isUtf8(field) ? cutUtf8(bytes, limit) : cutCp949(bytes, limit);
    // ASCII bytes are the same in both encodings and need no conversion.
    if (isUtf8(field) || isAscii(bytes))
        return std::string(bytes);
    return rt::cp949ToUtf8(bytes);
}

void ListEntry::setText(ListField field, std::string_view utf8)
{
    // The field becomes UTF-8 regardless of how it was stored before.
    replace(field, rt::onOneLine(utf8), true);
}

void ListEntry::trimText(ListField field)
{
    const std::string_view bytes = stored(field);
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto first = std::find_if_not(bytes.begin(), bytes.end(), blank);
    const auto last = std::find_if_not(bytes.rbegin(), std::make_reverse_iterator(first), blank);
    // Bytes of code 32 and below are never part of a character in code page 949 or UTF-8.
    const std::string_view trimmed(first, last.base());
    // The line is rebuilt only when bytes were removed, and the field keeps its encoding flag, so
    // file bytes stay in code page 949.
    if (trimmed.size() != bytes.size())
        replace(field, trimmed, isUtf8(field));
}

// The line rebuilt with all three fields, `bytes` in place of the field's. No field holds a
// TAB (a user's text is put on one line), so the new line's TABs are where its fields end.
void ListEntry::replace(ListField field, std::string_view bytes, bool utf8)
{
    const std::string_view texts[]
        = {stored(ListField::Function), stored(ListField::Caption), stored(ListField::Color)};
    std::string line;
    line.reserve(m_size + bytes.size() + 2);
    for (int index = 0; index < 3; ++index) {
        if (index > 0)
            line += '\t';
        line += index == int(field) ? bytes : texts[index];
    }
    // Fields beyond the third survive the rebuild, but a line that lacked TABs now gains all of
    // them.
    line += rest();
    const auto flags = std::uint8_t(utf8 ? m_flags | utf8Flag(field) : m_flags & ~utf8Flag(field));
    *this = ListEntry(line, flags);
}

void ListEntry::setChecked(bool checked)
{
    m_flags = std::uint8_t(checked ? m_flags | checkedFlag : m_flags & ~checkedFlag);
}

void ListEntry::appendLine(std::string &bytes) const
{
    // These are the UTF-8 flags of the three fields. Without any of them, the file's bytes are
    // written back untouched.
    constexpr std::uint8_t anyUtf8 = 2 | 4 | 8;
    if ((m_flags & anyUtf8) == 0) {
        bytes.append(m_line.get(), m_size);
        return;
    }
    for (int index = 0; index < 3; ++index) {
        const auto field = ListField(index);
        const std::string_view text = stored(field);
        if (index > 0)
            bytes += '\t';
        // Code page 949 bytes and ASCII UTF-8 go out as stored.
        if (!isUtf8(field) || isAscii(text)) {
            bytes += text;
            continue;
        }
        try {
            bytes += rt::utf8ToCp949(text);
        } catch (const EEncodingError &e) {
            // The field name is prefixed, and encodeList then adds the entry number.
            throw EEncodingError(std::string("in its ") + fieldNames[index] + ", " + e.what());
        }
    }
    bytes += rest();
}

// This size keeps a list of millions of entries small.
static_assert(sizeof(ListEntry) <= 32, "the header promises entries of 32 bytes");
