#include "graph/listfile.h"

#include "runtime/cp949.h"
#include "runtime/errors.h"
#include "runtime/filesave.h"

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

void saveListFile(const std::string &path, const std::vector<ListEntry> &entries)
{
    rt::saveFile(path, encodeList(entries));
}
