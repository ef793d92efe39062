/*
 * Tests the list-file pieces. TabField and line splitting are checked on parameter tables.
 * encodeList and decodeList are checked for code page 949, including malformed and invalid input.
 * Saving and loading on disk are checked through saveListFile, loadListFile and FunctionList with
 * faked file dialogs: cancelled dialogs, a missing file, an unencodable entry, a write stopped by
 * the file-size limit, bad targets, and symbolic links.
 */
#include "graph/functionlist.h"
#include "graph/listdecoder.h"
#include "graph/listfile.h"
#include "graph/listload.h"
#include "graph/tabfield.h"
#include "runtime/errors.h"

#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

struct TabCase
{
    std::string line;
    int n;
    std::string field;
};

class TabFieldTest : public ::testing::TestWithParam<TabCase>
{ };

TEST_P(TabFieldTest, FieldBetweenTabs)
{
    EXPECT_EQ(TabField(GetParam().line, GetParam().n), GetParam().field);
}

// The cases cover a field beyond the last, an empty line, an empty field between adjacent TABs,
// and a lone TAB that yields two empty fields.
INSTANTIATE_TEST_SUITE_P(Cases, TabFieldTest,
    ::testing::Values(TabCase {"a\tb", 0, "a"}, TabCase {"a\tb", 1, "b"}, TabCase {"a\tb", 2, ""},
        TabCase {"", 0, ""}, TabCase {"", 3, ""}, TabCase {"a\t\tc", 1, ""},
        TabCase {"a\t\tc", 2, "c"}, TabCase {"\t", 0, ""}, TabCase {"\t", 1, ""},
        TabCase {"abc", 0, "abc"}, TabCase {"a\tb\tc\td", 3, "d"}));

struct SplitCase
{
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase>
{ };

TEST_P(SplitLinesTest, CrLfLoneCrAndLoneLfEndALine)
{
    const std::vector<std::string_view> got = splitLines(GetParam().bytes);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), GetParam().lines);
    // countLines must agree with the number of lines splitLines gives.
    EXPECT_EQ(countLines(GetParam().bytes), GetParam().lines.size());
}

// "a\r\n\r\n" gives two lines, since a final line end adds no empty line. "a\n\rb" gives three,
// because LF then CR are two line ends, not one pair.
INSTANTIATE_TEST_SUITE_P(Cases, SplitLinesTest,
    ::testing::Values(SplitCase {"", {}}, SplitCase {"a", {"a"}}, SplitCase {"a\r\n", {"a"}},
        SplitCase {"a\r\nb", {"a", "b"}}, SplitCase {"a\rb\nc", {"a", "b", "c"}},
        SplitCase {"a\r\n\r\n", {"a", ""}}, SplitCase {"a\n\rb", {"a", "", "b"}},
        SplitCase {"\r", {""}}, SplitCase {"\r\r\n", {"", ""}}, SplitCase {"\n\n", {"", ""}}));

ListEntry entry(std::string function, std::string caption, std::string color)
{
    // The last member is always false here.
    return ListEntry {std::move(function), std::move(caption), std::move(color), false};
}

TEST(ListFileFormat, LineIsFunctionTabCaptionTabColourCrLf)
{
    const std::string bytes = encodeList({entry("  x * sin(x)", " ", "16777215")});
    EXPECT_EQ(bytes, "  x * sin(x)\t \t16777215\r\n");
    // The 23 characters are the 12 of the function, two TABs, one space and the 8 of the colour.
    EXPECT_EQ(bytes.size(), 25u); // 23 characters and CR LF
    EXPECT_EQ(encodeList({}), "");
}

TEST(ListFileFormat, KoreanCaptionIsWrittenInCodePage949)
{
    const std::vector<ListEntry> entries {
        entry("  x", "주석 0", "65280"), entry("  x^2", "포물선", "-1")};
    const std::string bytes = encodeList(entries);
    // Each Korean syllable becomes a two-byte code page 949 pair.
    EXPECT_EQ(bytes, "  x\t\xC1\xD6\xBC\xAE 0\t65280\r\n  x^2\t\xC6\xF7\xB9\xB0\xBC\xB1\t-1\r\n");
    // Decoding the bytes must give back exactly the entries that were encoded.
    EXPECT_EQ(decodeList(bytes), entries);
}

TEST(ListFileFormat, TextThatCodePage949CannotHoldIsRefusedNamingTheEntry)
{
    try {
        // U+1F30A has no code page 949 form. The message is expected to name the entry counting
        // from 1, its function, the field and the code point.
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
    // Fields past the third, such as "ee" and "x", are dropped. A line without TABs fills only the
    // function, an empty line gives three empty texts, and "last" with no line end is still an
    // entry.
    const std::vector<ListEntry> got = decodeList("just a line\r\n\r\na\tb\tc\td\tee\n"
                                                  "tab\tin\tcaption\tx\rlast");
    const std::vector<ListEntry> expected {entry("just a line", "", ""), entry("", "", ""),
        entry("a", "b", "c"), entry("tab", "in", "caption"), entry("last", "", "")};
    EXPECT_EQ(got, expected);
}

// Found by fuzzing: an unmapped pair (A2E8) right before a line end merged two lines.
TEST(ListFileRead, UnmappedPairBeforeALineEndKeepsTheLines)
{
    // Both bytes of the unmapped pair are expected to become replacement characters, and the CR
    // must still end the line.
    const std::vector<ListEntry> got = decodeList("\xA2\xE8\r;\r\n");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].function, "\uFFFD\uFFFD");
    EXPECT_EQ(got[1].function, ";");
}

TEST(ListFileRead, InvalidCodePage949BecomesReplacementCharacters)
{
    // 0xFF is no lead byte; 0xC1 before a TAB, a CR and at the very end has no trail byte.
    const std::vector<ListEntry> got = decodeList("\xFF\x41\t\xC1\t\xC1\r\xC1\n\xC1");
    // The three lines are ended by the CR, by the LF, and by the end of the data.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].function, "\xEF\xBF\xBD");
    EXPECT_EQ(got[2].function, "\xEF\xBF\xBD");
    // Only the invalid byte is replaced: 0x41 after 0xFF still decodes as 'A'.
    EXPECT_EQ(got[0].function,
        "\xEF\xBF\xBD"
        "A");
    EXPECT_EQ(got[0].caption, "\xEF\xBF\xBD");
    EXPECT_EQ(got[0].color, "\xEF\xBF\xBD");
}

class ListFileOnDisk : public ::testing::Test
{
protected:
    // Each test gets a fresh folder, which is removed afterwards, so counting its files shows
    // whether a temporary file was left behind.
    void SetUp() override { folder = testsupport::freshTempFolder("brisel-listfile"); }
    void TearDown() override { fs::remove_all(folder); }

    std::size_t filesInFolder() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

class FakeFileDialogs : public FileDialogs
{
public:
    // An empty path stands for a cancelled dialog; asked counts every dialog shown.
    std::optional<std::string> path;
    int asked = 0;
    std::optional<std::string> openFileName() override { return ++asked, path; }
    std::optional<std::string> saveFileName() override { return ++asked, path; }
};

TEST_F(ListFileOnDisk, SavedListLoadsBackByteForByte)
{
    const std::vector<ListEntry> entries {entry("  x * sin(x)", "주석 0", "65280"),
        entry("  x^2", "파란 포물선", "16711680"), entry("  ", " ", "-1")};
    const fs::path file = folder / "list.cal";
    saveListFile(file.string(), entries);
    const std::string bytes = testsupport::readFile(file);
    EXPECT_EQ(bytes, encodeList(entries));
    EXPECT_EQ(loadListFile(file.string()), entries);
    // Saving the loaded list again must reproduce the file byte for byte.
    saveListFile(file.string(), loadListFile(file.string()));
    EXPECT_EQ(testsupport::readFile(file), bytes);
    // Only the list file remains, so no temporary file was left.
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ListFileOnDisk, EmptyListGivesEmptyFileAndLoadsEmpty)
{
    FunctionList list;
    list.setEntries({entry("a", "b", "1")});
    const fs::path file = folder / "empty.cal";
    saveListFile(file.string(), {});
    EXPECT_EQ(fs::file_size(file), 0u);
    FakeFileDialogs dialogs;
    dialogs.path = file.string();
    // Loading the empty file replaces the one-entry list with zero entries.
    list.load(dialogs);
    EXPECT_EQ(list.size(), 0u);
}

TEST_F(ListFileOnDisk, CancelledDialogsTouchNothing)
{
    FunctionList list;
    list.setEntries({entry("a", "b", "1")});
    FakeFileDialogs dialogs;
    list.load(dialogs);
    list.save(dialogs);
    // With no path set, both dialogs are cancelled; each is still asked once, and neither the list
    // nor the folder changes.
    EXPECT_EQ(dialogs.asked, 2);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(ListFileOnDisk, MissingFileFailsToOpenAndKeepsTheList)
{
    FunctionList list;
    list.setEntries({entry("a", "b", "1")});
    FakeFileDialogs dialogs;
    dialogs.path = (folder / "missing.cal").string();
    try {
        list.load(dialogs);
        FAIL() << "no error";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + *dialogs.path);
    }
    // A folder path must fail the same way as a missing file.
    dialogs.path = folder.string(); // a folder is no list file
    EXPECT_THROW(list.load(dialogs), EFOpenError);
    // The list is kept after both failed loads.
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(ListFileOnDisk, UnencodableEntryWritesNothingAndAsksNothing)
{
    const fs::path file = folder / "keep.cal";
    testsupport::writeFile(file, "old\r\n");
    FunctionList list;
    list.setEntries({entry("  x", "\xF0\x9F\x98\x80", "1")});
    FakeFileDialogs dialogs;
    dialogs.path = file.string();
    EXPECT_THROW(list.save(dialogs), EEncodingError);
    // The encoding error comes before any dialog is shown, and the existing file is not touched.
    EXPECT_EQ(dialogs.asked, 0);
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
}

TEST_F(ListFileOnDisk, FailedSaveKeepsThePreviousFileAndLeavesNoTemporary)
{
    const fs::path file = folder / "keep.cal";
    testsupport::writeFile(file, "old\r\n");
    std::vector<ListEntry> many(1000, entry("  x * sin(x)", "주석", "65280"));

    // A write that runs out of room: the file-size limit stands in for a full disk.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 100 bytes is far less than 1000 entries take, so the write is cut short.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        saveListFile(file.string(), many);
    } catch (const EFCreateError &e) {
        failed = true;
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + file.string());
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    // The old content survives the failed save, and no temporary file is left beside it.
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ListFileOnDisk, UnwritableTargetsFailToCreate)
{
    const std::vector<ListEntry> entries {entry("a", "b", "1")};
    // The target's parent folder does not exist.
    EXPECT_THROW(saveListFile((folder / "no" / "such.cal").string(), entries), EFCreateError);
    fs::create_directory(folder / "dir.cal");
    // A directory occupies the target name and must survive the failed save.
    EXPECT_THROW(saveListFile((folder / "dir.cal").string(), entries), EFCreateError);
    EXPECT_TRUE(fs::is_directory(folder / "dir.cal"));
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ListFileOnDisk, SavingReplacesTheWholeContentKeepsModeAndFollowsLinks)
{
    const fs::path file = folder / "list.cal";
    // The old content is longer than the new, so any leftover bytes would show in the read-back.
    testsupport::writeFile(file, std::string(1000, 'z'));
    // Sets mode 0640, which the save must keep.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder / "link.cal";
    fs::create_symlink(file, link);
    saveListFile(link.string(), {entry("a", "b", "1")});
    // The save writes through the link to its target and leaves the link itself a link.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testsupport::readFile(file), "a\tb\t1\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
