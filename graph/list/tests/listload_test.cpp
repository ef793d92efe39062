#include "graph/list/functionlist.h"
#include "graph/list/listdecoder.h"
#include "graph/list/listfile.h"
#include "graph/list/listload.h"
#include "graph/list/listtesting.h"
#include "runtime/cp949.h"
#include "runtime/errors.h"

#include "testing/scripteddialogs.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <limits>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

ListEntry entry(std::string_view function, std::string_view caption, std::string_view color)
{
    return ListEntry(function, caption, color);
}

// A load of the file at path within all the memory there is.
std::optional<DecodedList> load(const std::string &path, LoadProgress &progress)
{
    return loadListFile(path, progress, std::numeric_limits<std::uint64_t>::max());
}

// Lines with every kind of line end, Korean in code page 949 and a missing field.
std::string mixedLines(std::size_t atLeast)
{
    const std::string lines[] = {"  x * sin(x)\t \t65280\r\n", "  x^2\t\xC1\xD6\xBC\xAE 1\t255\r",
        "cos(x)\n", "\t\t\r\n", "\xB0\xA1\xFF\tb\tc\td\n"};
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < atLeast; ++i)
        bytes += lines[i % std::size(lines)];
    return bytes;
}

class ListLoad : public ::testing::Test
{
protected:
    void SetUp() override { folder = testsupport::freshTempFolder("brisel-listload"); }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const char *name, const std::string &bytes) const
    {
        testsupport::writeFile(folder / name, bytes);
        return (folder / name).string();
    }

    fs::path folder;
};

TEST_F(ListLoad, RefusesFoldersDevicesAndFifosWithoutReadingThem)
{
    const std::string fifo = (folder / "fifo.cal").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &path : {folder.string(), std::string("/dev/zero"), fifo}) {
        testsupport::ScriptedDialogs progress;
        // A load that waited for a writer would never end; a writer set free by this watchdog
        // ends it, and the test fails.
        auto loading = std::async(std::launch::async, [&] { return load(path, progress); });
        if (loading.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "waited on " << path;
        }
        try {
            loading.get();
            ADD_FAILURE() << "no error for " << path;
        } catch (const EFOpenError &e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + path + ": not a regular file");
        }
        EXPECT_EQ(progress.loads, 0);
    }
}

TEST_F(ListLoad, LargeFileIsReadInPartsWithProgress)
{
    const std::string bytes = mixedLines(3 * loadPartBytes + 12345);
    const std::string path = write("large.cal", bytes);
    testsupport::ScriptedDialogs progress;
    const std::optional<DecodedList> read = load(path, progress);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries, decodeList(bytes).entries);
    EXPECT_EQ(read->entries.back(), entry("\xEA\xB0\x80\xEF\xBF\xBD", "b", "c"));
    EXPECT_EQ(read->unreadable.count, decodeList(bytes).unreadable.count);
    EXPECT_EQ(progress.loads, 1);
    EXPECT_EQ(progress.loadsEnded, 1);
    EXPECT_EQ(progress.total, bytes.size());
    EXPECT_EQ(progress.advances,
        (std::vector<std::uint64_t> {
            loadPartBytes, 2 * loadPartBytes, 3 * loadPartBytes, bytes.size()}));
}

TEST_F(ListLoad, CancelledLoadReadsNothingBack)
{
    const std::string path = write("large.cal", mixedLines(2 * loadPartBytes));
    for (std::size_t cancelAt : {0, 1, 2}) {
        testsupport::ScriptedDialogs user;
        user.files = {path};
        user.cancelAtAdvance = cancelAt;
        EXPECT_FALSE(FunctionList::readChosenFile(user, user));
        EXPECT_EQ(user.advances.size(), cancelAt + 1);
        EXPECT_EQ(user.loadsEnded, 1);
    }
}

// One huge line is read, checked and reported part by part; a pair cut between two parts is
// read whole, and an unreadable byte in a middle part is noted.
TEST_F(ListLoad, HugeLineReportsEveryPart)
{
    std::string line(3 * loadPartBytes + 100, 'x');
    line[loadPartBytes - 1] = '\xC1'; // the pair C1 D6 across the first two parts
    line[loadPartBytes] = '\xD6';
    const std::string path = write("line.cal", line + "\r\n");
    testsupport::ScriptedDialogs progress;
    std::optional<DecodedList> read = load(path, progress);
    ASSERT_TRUE(read);
    EXPECT_EQ(progress.advances.size(), 4u);
    ASSERT_EQ(read->entries.size(), 1u);
    EXPECT_EQ(read->unreadable.count, 0u);
    EXPECT_EQ(encodeList(read->entries), line + "\r\n");

    line[2 * loadPartBytes + 7] = '\xFF';
    read = load(write("bad.cal", "ok\n" + line), progress);
    EXPECT_EQ(read->unreadable.first, std::vector<std::uint64_t> {2});
}

// A file whose entries might not fit in the memory there is is refused before it is read.
TEST_F(ListLoad, FileBeyondTheMemoryBudgetIsRefusedUnread)
{
    const std::string bytes(100000, '\n');
    const std::string path = write("linefeeds.cal", bytes);
    const std::uint64_t needed = loadFixedBytes + bytes.size() * loadBytesPerFileByte;
    testsupport::ScriptedDialogs progress;
    try {
        loadListFile(path, progress, needed - 1);
        ADD_FAILURE() << "loaded beyond the budget";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + path + ": too large to load");
    }
    EXPECT_EQ(progress.loads, 0);
    const std::optional<DecodedList> read = loadListFile(path, progress, needed);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries.size(), bytes.size());
    EXPECT_TRUE(availableMemory().has_value());
}

std::uint64_t heapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The bound the budget rests on: an entry per byte of line ends takes no more than the list's
// share of loadBytesPerFileByte (the rest is the view's), and a line of real entries takes
// about 2.6 times its bytes (64 bytes for 25).
TEST(ListMemory, EntriesAreCompact)
{
    const struct
    {
        std::string line;
        double mostPerByte;
    } cases[] = {{"\n", 36}, {"  x * sin(x)\t \t16777215\r\n", 2.7}};
    for (const auto &c : cases) {
        std::string bytes;
        for (int i = 0; i < 200000; ++i)
            bytes += c.line;
        const std::uint64_t before = heapInUse();
        const DecodedList read = decodeList(bytes);
        const double perByte = double(heapInUse() - before) / double(bytes.size());
        EXPECT_EQ(read.entries.size(), 200000u);
        EXPECT_LE(perByte, c.mostPerByte) << c.line;
    }
}

// However the bytes are cut (a CR LF pair too), the entries and the unreadable lines are those
// of the whole, and the fields those of the TAB rule.
TEST(ListDecoder, PartsGiveTheEntriesOfTheWhole)
{
    const std::string bytes = mixedLines(300) + "\rlast\r\r\nline without end\xC1";
    ListEntries fieldByField;
    for (const std::string_view line : splitLines(bytes)) {
        fieldByField.push_back(entry(rt::cp949ToUtf8(tabField(line, 0)),
            rt::cp949ToUtf8(tabField(line, 1)), rt::cp949ToUtf8(tabField(line, 2))));
    }
    const DecodedList whole = decodeList(bytes);
    EXPECT_EQ(whole.entries, fieldByField);
    for (std::size_t cut : {1, 2, 3, 7, 22, 1000}) {
        ListDecoder decoder;
        for (std::size_t at = 0; at < bytes.size(); at += cut)
            decoder.feed(std::string_view(bytes).substr(at, cut));
        const DecodedList parts = decoder.finish();
        EXPECT_EQ(parts.entries, whole.entries) << cut;
        EXPECT_EQ(parts.unreadable.first, whole.unreadable.first) << cut;
        EXPECT_EQ(parts.unreadable.count, whole.unreadable.count) << cut;
    }
    ListDecoder nothing;
    nothing.feed("");
    EXPECT_TRUE(nothing.finish().entries.empty());
}

} // namespace
