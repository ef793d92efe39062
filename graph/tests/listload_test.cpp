/*
 * Tests loading a list file: refusing non-regular paths, reading a large file in parts while
 * reporting progress, cancelling, and decoding bytes fed in pieces. RecordingProgress stands in
 * for the progress sink and notes each begin, advance and end. OneFile answers the open dialog
 * with a fixed path so that FunctionList::load reads a chosen file. The ListLoad fixture gives
 * each test a fresh temporary folder and removes it afterwards. decodeFieldByField is the
 * reference result that the part-wise decoders must match.
 */
#include "graph/functionlist.h"
#include "graph/listdecoder.h"
#include "graph/listload.h"
#include "graph/tabfield.h"
#include "runtime/cp949.h"
#include "runtime/errors.h"

#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Records what a load tells it; answers false (cancel) at the advance numbered cancelAt.
struct RecordingProgress : LoadProgress
{
    // The maximum is never reached as an advance index, so by default no advance cancels.
    std::size_t cancelAt = std::numeric_limits<std::size_t>::max();
    int begun = 0;
    int ended = 0;
    std::uint64_t total = 0;
    std::vector<std::uint64_t> done;

    void begin(std::uint64_t steps) override
    {
        ++begun;
        total = steps;
    }
    bool advance(std::uint64_t steps) override
    {
        done.push_back(steps);
        // The index of this advance is its position in done, counted from 0; a cancelAt of 1
        // refuses the second advance.
        return done.size() - 1 != cancelAt;
    }
    void end() override { ++ended; }
};

struct OneFile : FileDialogs
{
    std::string path;
    std::optional<std::string> openFileName() override { return path; }
    std::optional<std::string> saveFileName() override { return std::nullopt; }
};

ListEntry entry(std::string function, std::string caption, std::string color)
{
    return ListEntry {std::move(function), std::move(caption), std::move(color)};
}

// Lines with every kind of line end, Korean in code page 949 and a missing field.
std::string mixedLines(std::size_t atLeast)
{
    const std::string lines[] = {"  x * sin(x)\t \t65280\r\n", "  x^2\t\xC1\xD6\xBC\xAE 1\t255\r",
        "cos(x)\n", "\t\t\r\n", "\xB0\xA1\xFF\tb\tc\td\n"};
    std::string bytes;
    // Whole lines are repeated in turn until the size is reached, so the result ends at a line end
    // and may exceed atLeast by up to one line.
    for (std::size_t i = 0; bytes.size() < atLeast; ++i)
        bytes += lines[i % std::size(lines)];
    return bytes;
}

class ListLoad : public ::testing::Test
{
protected:
    // Each test gets its own folder, so files and the fifo never carry over between tests.
    void SetUp() override { folder = testsupport::freshTempFolder("brisel-listload"); }
    void TearDown() override { fs::remove_all(folder); }

    // Returns the full path of the written file, ready to pass to a load.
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
        RecordingProgress progress;
        // A load that waited for a writer would never end; a writer set free by this watchdog
        // ends it, and the test fails.
        auto load = std::async(std::launch::async, [&] { return loadListFile(path, progress); });
        if (load.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "waited on " << path;
        }
        try {
            load.get();
            ADD_FAILURE() << "no error for " << path;
        } catch (const EFOpenError &e) {
            // The refusal names the path and the reason, whether the path is a folder, a device or
            // a fifo.
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + path + ": not a regular file");
        }
        // The path is refused before any progress begins.
        EXPECT_EQ(progress.begun, 0);
    }

    FunctionList list;
    list.setEntries({entry("a", "b", "1")});
    OneFile dialogs;
    dialogs.path = fifo;
    EXPECT_THROW(list.load(dialogs), EFOpenError);
    // A failed load leaves the list's one entry in place.
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(ListLoad, LargeFileIsReadInPartsWithProgress)
{
    // Three full parts plus 12345 bytes more make four reads: three of loadPartBytes and a shorter
    // last one.
    const std::string bytes = mixedLines(3 * loadPartBytes + 12345);
    const std::string path = write("large.cal", bytes);
    RecordingProgress progress;
    const std::optional<std::vector<ListEntry>> entries = loadListFile(path, progress);
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, decodeList(bytes));
    EXPECT_EQ(entries->back(), entry("\xEA\xB0\x80\xEF\xBF\xBD", "b", "c"));
    EXPECT_EQ(progress.begun, 1);
    EXPECT_EQ(progress.ended, 1);
    EXPECT_EQ(progress.total, bytes.size());
    // Each advance reports the running total of bytes read, so the last one equals the file size.
    EXPECT_EQ(progress.done,
        (std::vector<std::uint64_t> {
            loadPartBytes, 2 * loadPartBytes, 3 * loadPartBytes, bytes.size()}));
}

TEST_F(ListLoad, CancelledLoadLeavesTheListAsItWas)
{
    const std::string path = write("large.cal", mixedLines(2 * loadPartBytes));
    FunctionList list;
    list.setEntries({entry("a", "b", "1"), entry("c", "d", "2")});
    list.setSelected(1);
    OneFile dialogs;
    dialogs.path = path;
    for (std::size_t cancelAt : {0, 1, 2}) {
        RecordingProgress progress;
        progress.cancelAt = cancelAt;
        list.load(dialogs, &progress);
        // The load stops at the refused advance, and end is still called once.
        EXPECT_EQ(progress.done.size(), cancelAt + 1);
        EXPECT_EQ(progress.ended, 1);
        EXPECT_EQ(list.entries(), (std::vector {entry("a", "b", "1"), entry("c", "d", "2")}));
        EXPECT_EQ(list.selected(), 1);
    }
    list.load(dialogs); // without progress nothing cancels
    // With no progress sink, the load runs to the end and replaces the entries.
    EXPECT_EQ(list.entries(), loadListFile(path));
}

// The reading done the long way: split the bytes, then decode each field on its own.
std::vector<ListEntry> decodeFieldByField(std::string_view bytes)
{
    std::vector<ListEntry> entries;
    for (const std::string_view line : splitLines(bytes)) {
        entries.push_back(entry(rt::cp949ToUtf8(TabField(line, 0)),
            rt::cp949ToUtf8(TabField(line, 1)), rt::cp949ToUtf8(TabField(line, 2))));
    }
    return entries;
}

// However the bytes are cut (a CR LF pair too), the entries are those of the whole.
TEST(ListDecoder, PartsGiveTheEntriesOfTheWhole)
{
    // The tail adds a lone CR, a CR CR LF and a last line with no line end.
    const std::string bytes = mixedLines(300) + "\rlast\r\r\nline without end";
    const std::vector<ListEntry> whole = decodeFieldByField(bytes);
    EXPECT_EQ(decodeList(bytes), whole);
    // A cut of 1 puts the CR and LF of every pair into separate feeds.
    for (std::size_t cut : {1, 2, 3, 7, 22, 1000}) {
        // The result must be the same whether the decoder is given a total of 0 or the true size.
        for (std::uint64_t total : {std::uint64_t(0), std::uint64_t(bytes.size())}) {
            ListDecoder decoder(total);
            for (std::size_t at = 0; at < bytes.size(); at += cut)
                decoder.feed(std::string_view(bytes).substr(at, cut));
            EXPECT_EQ(decoder.finish(), whole) << cut << " " << total;
        }
    }
    // Feeding only empty text gives no entries at all.
    ListDecoder nothing(100);
    nothing.feed("");
    EXPECT_EQ(nothing.finish(), std::vector<ListEntry> {});
}

} // namespace
