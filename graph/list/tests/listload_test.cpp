#include "graph/list/functionlist.h"
#include "graph/list/listdecoder.h"
#include "graph/list/listfile.h"
#include "graph/list/listload.h"
#include "graph/list/listtesting.h"
#include "runtime/availablememory.h"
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

// A file whose bytes alone do not fit in the memory there is is refused before it is read; one
// whose entries do not is refused while it is read.
TEST_F(ListLoad, FileBeyondTheMemoryBudgetIsRefused)
{
    const std::string bytes(100000, '\n');
    const std::string path = write("linefeeds.cal", bytes);
    const std::uint64_t budgets[] = {loadMemory(1, bytes.size()) - 1, loadMemory(1, bytes.size()),
        loadMemory(bytes.size(), bytes.size()) - 1};
    for (std::size_t i = 0; i < std::size(budgets); ++i) {
        testsupport::ScriptedDialogs progress;
        try {
            loadListFile(path, progress, budgets[i]);
            ADD_FAILURE() << "loaded beyond the budget " << i;
        } catch (const EFOpenError &e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + path + ": too large to load");
        }
        EXPECT_EQ(progress.loads, i == 0 ? 0 : 1);
        EXPECT_TRUE(progress.advances.empty());
    }
    testsupport::ScriptedDialogs progress;
    const std::optional<DecodedList> read
        = loadListFile(path, progress, loadMemory(bytes.size(), bytes.size()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries.size(), bytes.size());
    EXPECT_TRUE(rt::availableMemory().has_value());
}

// A file of /proc tells a size of 0 and holds more: its bytes are counted as they are read.
TEST_F(ListLoad, FileOfUnknownSizeIsCountedAsItIsRead)
{
    const std::string maps = "/proc/self/maps"; // some kilobytes, whatever this process maps
    struct stat st;
    ASSERT_EQ(::stat(maps.c_str(), &st), 0);
    ASSERT_EQ(st.st_size, 0);
    testsupport::ScriptedDialogs progress;
    try {
        loadListFile(maps, progress, loadMemory(1, 100));
        ADD_FAILURE() << "loaded beyond the budget";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + maps + ": too large to load");
    }
    EXPECT_EQ(progress.loadsEnded, 1);
    EXPECT_GT(loadListFile(maps, progress, UINT64_MAX)->entries.size(), 10u);
}

// The budget follows what a load takes: a list of 500 MB is not refused within the 20 GiB that
// a machine of 24 GB has available (here cancelled at its first part), and a list of real
// entries loads within 10 bytes per byte of the file.
TEST_F(ListLoad, ListOfRealEntriesFitsInAFewBytesPerByte)
{
    const std::string big = write("big.cal", "");
    ASSERT_EQ(::truncate(big.c_str(), 500'000'000), 0); // sparse: it takes no room
    testsupport::ScriptedDialogs progress;
    progress.cancelAtAdvance = 0;
    EXPECT_FALSE(loadListFile(big, progress, std::uint64_t(20) << 30));
    EXPECT_EQ(progress.advances, std::vector<std::uint64_t> {loadPartBytes});

    std::string bytes;
    while (bytes.size() < 2 * loadPartBytes)
        bytes += "  x * sin(x)\t \t16777215\r\n";
    const std::string path = write("entries.cal", bytes);
    const std::optional<DecodedList> read
        = loadListFile(path, progress, loadFixedBytes + 10 * bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries.size(), bytes.size() / 25);
}

std::uint64_t heapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The bound the budget rests on: the entries take no more than loadMemory leaves them beside
// the view's item for each row (Qt's QTreeView, 40 bytes), for a file of line ends (each byte
// an entry, the worst), of real entries and of one huge line.
TEST(ListMemory, EntriesAreCompact)
{
    constexpr std::uint64_t viewBytesPerRow = 40;
    const struct
    {
        std::string line;
        int count;
    } cases[] = {{"\n", 200000}, {"  x * sin(x)\t \t16777215\r\n", 200000},
        {std::string(std::size_t(64) << 20, 'x'), 1}};
    for (const auto &c : cases) {
        std::string bytes;
        for (int i = 0; i < c.count; ++i)
            bytes += c.line;
        const std::uint64_t before = heapInUse();
        const DecodedList read = decodeList(bytes);
        const std::uint64_t taken = heapInUse() - before;
        EXPECT_EQ(read.entries.size(), std::size_t(c.count));
        EXPECT_LE(taken + viewBytesPerRow * read.entries.size(),
            loadMemory(read.entries.size(), bytes.size()) - loadFixedBytes)
            << c.line.substr(0, 30);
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
