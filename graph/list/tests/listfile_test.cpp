/*
 * Tests of the function-list file, from bytes to disk and back. Parameterised cases compare
 * ListEntry::fromLine with tabField, and the decoder's lines with the expected splits. Other tests
 * check the bytes encodeList writes in code page 949, what unreadable bytes decode to and which
 * lines are noted, that loaded bytes are written back as they came, and the user's notice.
 * ListFileOnDisk runs FunctionList's save and readChosenFile in a fresh folder for each test,
 * counting the folder's files to show that no temporary is left behind.
 */
#include "graph/list/functionlist.h"
#include "graph/list/listfile.h"
#include "graph/list/listload.h"
#include "graph/list/listtesting.h"
#include "runtime/cp949.h"
#include "runtime/errors.h"
#include "runtime/filesave.h"

#include "testing/scripteddialogs.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// The fields of a line: TAB separates them; missing ones are empty; more than three are kept
// for the file but not shown.
struct FieldCase
{
    // The line as read, and the function, caption and colour it should show.
    std::string line;
    std::string function;
    std::string caption;
    std::string color;
};

class LineFieldsTest : public ::testing::TestWithParam<FieldCase>
{ };

TEST_P(LineFieldsTest, FieldsBetweenTabs)
{
    const ListEntry entry = ListEntry::fromLine(GetParam().line);
    EXPECT_EQ(entry.function(), GetParam().function);
    EXPECT_EQ(entry.caption(), GetParam().caption);
    EXPECT_EQ(entry.color(), GetParam().color);
    // The same fields by the hand-written rule, so the two readings must agree.
    EXPECT_EQ(entry.function(), tabField(GetParam().line, 0));
    EXPECT_EQ(entry.caption(), tabField(GetParam().line, 1));
    EXPECT_EQ(entry.color(), tabField(GetParam().line, 2));
}

// "a\tb\tc\td\te" shows only a, b and c, and "\t\t\t" has four empty fields, of which three show.
INSTANTIATE_TEST_SUITE_P(Cases, LineFieldsTest,
    ::testing::Values(FieldCase {"a\tb", "a", "b", ""}, FieldCase {"", "", "", ""},
        FieldCase {"a\t\tc", "a", "", "c"}, FieldCase {"\t", "", "", ""},
        FieldCase {"abc", "abc", "", ""}, FieldCase {"a\tb\tc\td\te", "a", "b", "c"},
        FieldCase {"\t\t\t", "", "", ""}));

struct SplitCase
{
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase>
{ };

TEST_P(SplitLinesTest, CrLfLoneCrAndLoneLfEndALine)
{
    // These lines hold no TAB, so each entry's function is the whole line.
    std::vector<std::string> functions;
    for (const ListEntry &e : decodeList(GetParam().bytes).entries)
        functions.push_back(e.function());
    EXPECT_EQ(functions, GetParam().lines);
}

// In "a\n\rb" the LF and the CR are two line ends with an empty line between them; in "\r\r\n" a
// lone CR and then a CR LF give two empty lines.
INSTANTIATE_TEST_SUITE_P(Cases, SplitLinesTest,
    ::testing::Values(SplitCase {"", {}}, SplitCase {"a", {"a"}}, SplitCase {"a\r\n", {"a"}},
        SplitCase {"a\r\nb", {"a", "b"}}, SplitCase {"a\rb\nc", {"a", "b", "c"}},
        SplitCase {"a\r\n\r\n", {"a", ""}}, SplitCase {"a\n\rb", {"a", "", "b"}},
        SplitCase {"\r", {""}}, SplitCase {"\r\r\n", {"", ""}}, SplitCase {"\n\n", {"", ""}}));

ListEntry entry(std::string_view function, std::string_view caption, std::string_view color)
{
    return ListEntry(function, caption, color);
}

TEST(ListFileFormat, LineIsFunctionTabCaptionTabColourCrLf)
{
    const std::string bytes = encodeList({entry("  x * sin(x)", " ", "16777215")});
    EXPECT_EQ(bytes, "  x * sin(x)\t \t16777215\r\n");
    EXPECT_EQ(bytes.size(), 25u); // 23 characters and CR LF
    EXPECT_EQ(encodeList({}), "");
}

TEST(ListFileFormat, KoreanCaptionIsWrittenInCodePage949)
{
    const ListEntries entries {entry("  x", "주석 0", "65280"), entry("  x^2", "포물선", "-1")};
    const std::string bytes = encodeList(entries);
    // Each Hangul syllable becomes two bytes and ASCII one, and decoding the bytes gives the
    // entries back.
    EXPECT_EQ(bytes, "  x\t\xC1\xD6\xBC\xAE 0\t65280\r\n  x^2\t\xC6\xF7\xB9\xB0\xBC\xB1\t-1\r\n");
    EXPECT_EQ(decodeList(bytes).entries, entries);
}

TEST(ListFileFormat, TextThatCodePage949CannotHoldIsRefusedNamingTheEntry)
{
    try {
        // The second entry's caption holds a character outside code page 949; the error counts
        // entries from 1 and names the function, the field and the code point.
        encodeList({entry("  x", " ", "1"), entry("  sin(x)", "wave \xF0\x9F\x8C\x8A", "1")});
        FAIL() << "no error";
    } catch (const EEncodingError &e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Entry 2"), std::string::npos) << message;
        EXPECT_NE(message.find("sin(x)"), std::string::npos) << message;
        EXPECT_NE(message.find("caption"), std::string::npos) << message;
        EXPECT_NE(message.find("U+1F30A"), std::string::npos) << message;
    }
}

TEST(ListFileRead, MalformedLinesAreEntriesNotErrors)
{
    const ListEntries got = decodeList("just a line\r\n\r\na\tb\tc\td\tee\n"
                                       "tab\tin\tcaption\tx\rlast")
                                .entries;
    // Line by line: no TAB gives one field, the empty line between CR LFs an all-empty entry, five
    // fields show three, the lone CR ends the line whose fourth field is "x", and "last" needs no
    // line end.
    const ListEntries expected {entry("just a line", "", ""), entry("", "", ""),
        entry("a", "b", "c"), entry("tab", "in", "caption"), entry("last", "", "")};
    EXPECT_EQ(got, expected);
}

// Found by fuzzing: an unmapped pair (A2E8) right before a line end merged two lines.
TEST(ListFileRead, UnmappedPairBeforeALineEndKeepsTheLines)
{
    const DecodedList got = decodeList("\xA2\xE8\r;\r\n");
    ASSERT_EQ(got.entries.size(), 2u);
    EXPECT_EQ(got.entries[0].function(), "\uFFFD\uFFFD");
    EXPECT_EQ(got.entries[1].function(), ";");
    EXPECT_EQ(got.unreadable.first, std::vector<std::uint64_t> {1});
}

TEST(ListFileRead, InvalidCodePage949BecomesReplacementCharacters)
{
    // 0xFF is no lead byte; 0xC1 before a TAB, a CR and at the very end has no trail byte.
    const ListEntries got = decodeList("\xFF\x41\t\xC1\t\xC1\r\xC1\n\xC1").entries;
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].function(), "\xEF\xBF\xBD");
    EXPECT_EQ(got[2].function(), "\xEF\xBF\xBD");
    // 0xFF becomes one replacement character, and the 'A' after it is read as itself, not taken as
    // a trail byte.
    EXPECT_EQ(got[0].function(),
        "\xEF\xBF\xBD"
        "A");
    EXPECT_EQ(got[0].caption(), "\xEF\xBF\xBD");
    EXPECT_EQ(got[0].color(), "\xEF\xBF\xBD");
}

// Whatever a file holds comes back from a load and a save unchanged, but for the line ends:
// bytes code page 949 cannot read, fields beyond the third, missing fields, lone CRs and LFs.
struct RoundTripCase
{
    std::string bytes;
    // The lines noted as unreadable, counted from 1.
    std::vector<std::uint64_t> unreadableLines;
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{ };

TEST_P(RoundTripTest, LoadedBytesAreSavedAsTheyWere)
{
    const DecodedList read = decodeList(GetParam().bytes);
    // Encoding the decoded entries gives the bytes again, with every line end, and a missing one
    // at the very end, made CR LF.
    EXPECT_EQ(encodeList(read.entries), withCrLf(GetParam().bytes));
    EXPECT_EQ(read.unreadable.first, GetParam().unreadableLines);
    EXPECT_EQ(read.unreadable.count, GetParam().unreadableLines.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTripTest,
    ::testing::Values(RoundTripCase {"  x\t\xff\t255\r\n", {1}},
        RoundTripCase {"a\tb\tc\td\t\xC1\xD6\n\rno tabs\r\n\t\r\n", {}},
        RoundTripCase {"ok\n\x80\nok\r\xC1\t\xC1\r\n\xA2\xE8\n\xB0", {2, 4, 5, 6}},
        RoundTripCase {"\xC1\xD6\xBC\xAE \xFE\xFE\t \t1", {1}}));

// A text the user gives replaces its field; the other fields keep their bytes.
TEST(ListFileRoundTrip, EditedFieldIsWrittenAnewTheOthersAsTheyWere)
{
    ListEntries entries = decodeList("  x\t\xff\t255\t\xfe\r\nno tabs\xff").entries;
    entries[0].setText(ListField::Caption, "새 주석");
    entries[1].setText(ListField::Color, "65280");
    EXPECT_EQ(encodeList(entries),
        "  x\t" + rt::utf8ToCp949("새 주석") + "\t255\t\xfe\r\nno tabs\xff\t\t65280\r\n");
    entries[0].setText(ListField::Caption, "\xEF\xBF\xBD"); // U+FFFD itself has no byte form
    EXPECT_THROW(encodeList(entries), EEncodingError);
}

// A caption offered and kept, or the dialog cancelled, keeps the file's bytes (trimmed), so an
// unreadable caption does not turn into U+FFFD that no save could write.
TEST(ListFileRoundTrip, KeptCaptionKeepsItsBytes)
{
    struct KeepOffered : CaptionInput
    {
        bool cancel = false;
        std::optional<std::string> inputCaption(const std::string &initial) override
        {
            // Keeps the offered caption unchanged, or cancels when cancel is set.
            return cancel ? std::nullopt : std::optional(initial);
        }
    } input;
    FunctionList list;
    list.setEntries(decodeList("a\t \xff \t1\r\nb\t\xfe\t2\r\n").entries);
    for (int row : {0, 1}) {
        list.setSelected(row);
        // Row 0 keeps the offer and row 1 cancels; both captions are saved as the file's bytes,
        // row 0's without its spaces.
        input.cancel = row == 1;
        list.changeCaption(input);
    }
    EXPECT_EQ(encodeList(list.entries()), "a\t\xff\t1\r\nb\t\xfe\t2\r\n");
}

TEST(ListFileRoundTrip, NoticeNamesTheLinesShortenedWhenMany)
{
    UnreadableLines one;
    one.note(3);
    EXPECT_EQ(unreadableLinesNotice("b.cal", one),
        "Line 3 of b.cal holds bytes that code page 949 cannot read. They are shown as \uFFFD "
        "and saved back as they are.");
    UnreadableLines two;
    two.note(1);
    two.note(4);
    EXPECT_EQ(unreadableLinesNotice("b.cal", two).substr(0, 24), "Lines 1 and 4 of b.cal h");
    // A thousand even lines: the notice lists the first ten kept, joined by commas, and counts the
    // other 990, since "and" goes before the last number only when every line is listed.
    UnreadableLines many;
    for (std::uint64_t line = 1; line <= 1000; ++line)
        many.note(line * 2);
    EXPECT_EQ(unreadableLinesNotice("b.cal", many).substr(0, 66),
        "Lines 2, 4, 6, 8, 10, 12, 14, 16, 18, 20 and 990 more of b.cal hol");
}

class ListFileOnDisk : public ::testing::Test
{
protected:
    // Each test gets its own folder, removed with all it holds afterwards.
    void SetUp() override { folder = testsupport::freshTempFolder("brisel-listfile"); }
    void TearDown() override { fs::remove_all(folder); }

    // The number of entries in the folder, to show that a save leaves no temporary file beside the
    // target.
    std::size_t filesInFolder() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

// Saves the entries through the list's save command.
void saveThroughList(const fs::path &file, const ListEntries &entries)
{
    FunctionList list;
    list.setEntries(entries);
    testsupport::ScriptedDialogs dialogs;
    // The save dialog answers with the target's path.
    dialogs.files = {file.string()};
    NoProgress progress;
    list.save(dialogs, progress);
}

TEST_F(ListFileOnDisk, SavedListLoadsBackByteForByte)
{
    const ListEntries entries {entry("  x * sin(x)", "주석 0", "65280"),
        entry("  x^2", "파란 포물선", "16711680"), entry("  ", " ", "-1")};
    const fs::path file = folder / "list.cal";
    saveThroughList(file, entries);
    const std::string bytes = testsupport::readFile(file);
    EXPECT_EQ(bytes, encodeList(entries));
    EXPECT_EQ(loadedEntries(file.string()), entries);
    // Loading and saving again writes the same bytes, and only the one file is in the folder.
    saveThroughList(file, loadedEntries(file.string()));
    EXPECT_EQ(testsupport::readFile(file), bytes);
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ListFileOnDisk, EmptyListGivesEmptyFileAndLoadsEmpty)
{
    const fs::path file = folder / "empty.cal";
    saveThroughList(file, {});
    EXPECT_EQ(fs::file_size(file), 0u);
    testsupport::ScriptedDialogs dialogs;
    dialogs.files = {file.string()};
    NoProgress progress;
    // An empty file loads as an empty list, and the chosen path comes back with it.
    const auto loaded = FunctionList::readChosenFile(dialogs, progress);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->list.entries.empty());
    EXPECT_EQ(loaded->path, file.string());
}

TEST_F(ListFileOnDisk, CancelledDialogsTouchNothing)
{
    FunctionList list;
    list.setEntries({entry("a", "b", "1")});
    testsupport::ScriptedDialogs dialogs;
    // One cancelled answer for the read and one for the save: both ask, and neither creates a
    // file.
    dialogs.files = {std::nullopt, std::nullopt};
    NoProgress progress;
    EXPECT_FALSE(FunctionList::readChosenFile(dialogs, progress));
    list.save(dialogs, progress);
    EXPECT_EQ(dialogs.fileAsks, 2);
    EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(ListFileOnDisk, MissingFileOrFolderFailsToOpen)
{
    testsupport::ScriptedDialogs dialogs;
    NoProgress progress;
    const std::string missing = (folder / "missing.cal").string();
    // A missing file gives the message with no reason after the path; the next call takes the
    // folder and is refused too.
    dialogs.files = {missing, folder.string()}; // a folder is no list file
    try {
        FunctionList::readChosenFile(dialogs, progress);
        FAIL() << "no error";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
    }
    EXPECT_THROW(FunctionList::readChosenFile(dialogs, progress), EFOpenError);
}

TEST_F(ListFileOnDisk, UnencodableEntryWritesNothingAndAsksNothing)
{
    const fs::path file = folder / "keep.cal";
    testsupport::writeFile(file, "old\r\n");
    FunctionList list;
    list.setEntries({entry("  x", "\xF0\x9F\x98\x80", "1")});
    testsupport::ScriptedDialogs dialogs;
    dialogs.files = {file.string()};
    NoProgress progress;
    EXPECT_THROW(list.save(dialogs, progress), EEncodingError);
    // The entries are encoded before any dialog, so a text that cannot be written stops the save
    // before it asks for a file or touches the old one.
    EXPECT_EQ(dialogs.fileAsks, 0);
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
}

TEST_F(ListFileOnDisk, FailedSaveNamesTheCauseKeepsThePreviousFileAndLeavesNoTemporary)
{
    const fs::path file = folder / "keep.cal";
    testsupport::writeFile(file, "old\r\n");
    const ListEntries many(1000, entry("  x * sin(x)", "주석", "65280"));

    // A write that runs out of room: the file-size limit stands in for a full disk.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that passing the limit fails the write with EFBIG instead of ending
    // the process; 1000 entries pass 100 bytes by far.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        saveThroughList(file, many);
    } catch (const EFCreateError &e) {
        failed = true;
        EXPECT_EQ(
            std::string(e.what()), "Cannot create file " + file.string() + ": File too large");
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler go back to what they were before any check runs.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    // The previous content stays, and no temporary is left.
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ListFileOnDisk, UnwritableTargetsFailToCreate)
{
    const ListEntries entries {entry("a", "b", "1")};
    EXPECT_THROW(saveThroughList(folder / "no" / "such.cal", entries), EFCreateError);
    fs::create_directory(folder / "dir.cal");
    EXPECT_THROW(saveThroughList(folder / "dir.cal", entries), EFCreateError);
    // A missing parent folder and a folder in the target's place both fail; the folder is left a
    // folder and is the only entry.
    EXPECT_TRUE(fs::is_directory(folder / "dir.cal"));
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ListFileOnDisk, SavingReplacesTheWholeContentKeepsModeAndFollowsLinks)
{
    const fs::path file = folder / "list.cal";
    testsupport::writeFile(file, std::string(1000, 'z'));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder / "link.cal";
    fs::create_symlink(file, link);
    // Saving through a link writes the file it points to and keeps the link.
    saveThroughList(link, {entry("a", "b", "1")});
    EXPECT_TRUE(fs::is_symlink(link));
    // The 1000 old bytes are all gone, not just overwritten at the front, and the file's mode
    // stays owner read-write and group read.
    EXPECT_EQ(testsupport::readFile(file), "a\tb\t1\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
