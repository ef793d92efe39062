// Saving on file systems that this machine's temporary folder does not have, and saves killed
// at a given step: the calls fail or end the process through testing/syscallfaults.h.

#include "runtime/filesave.h"

#include "runtime/errors.h"

#include "testing/fifowatchdog.h"
#include "testing/syscallfaults.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace fs = std::filesystem;
using testsupport::FaultyCall;

namespace {

class SaveWithFaults : public ::testing::Test
{
protected:
    void SetUp() override { folder = testsupport::freshTempFolder("brisel-savefaults"); }
    void TearDown() override { fs::remove_all(folder); }

    // The names of our temporaries in the folder.
    std::set<std::string> temporaries() const
    {
        std::set<std::string> found;
        for (const std::string &name : testsupport::namesIn(folder))
            if (name.rfind(".brisel-", 0) == 0)
                found.insert(name);
        return found;
    }

    testsupport::FaultsCleared cleared;
    fs::path folder;
};

// Records nothing; ends the process at its first report.
struct KillingProgress : rt::Progress
{
    void begin(std::uint64_t) override { }
    bool advance(std::uint64_t) override
    {
        ::raise(SIGKILL);
        return true;
    }
    void end() override { }
};

// Records nothing; lets the save go on.
struct PassingProgress : rt::Progress
{
    void begin(std::uint64_t) override { }
    bool advance(std::uint64_t) override { return true; }
    void end() override { }
};

// Runs save in a child process; true when the child was killed.
bool killedWhile(const std::function<void()> &save)
{
    const pid_t child = ::fork();
    if (child == 0) {
        save();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status)
        && WTERMSIG(status) == SIGKILL;
}

// FAT through FUSE answers fchmod with ENOSYS, the kernel's vfat with EPERM for modes it cannot
// hold: the file keeps the mode the file system gives it, and the save succeeds.
TEST_F(SaveWithFaults, FileSystemThatKeepsNoModesIsSavedTo)
{
    for (const int error : {ENOSYS, EPERM, EOPNOTSUPP}) {
        SCOPED_TRACE(error);
        const fs::path file = folder / ("list" + std::to_string(error) + ".cal");
        testsupport::failCall(FaultyCall::Fchmod, error);
        rt::saveFile(file.string(), "new file\r\n");
        EXPECT_EQ(testsupport::readFile(file), "new file\r\n");
        rt::saveFile(file.string(), "replaced\r\n");
        EXPECT_EQ(testsupport::readFile(file), "replaced\r\n");
        testsupport::clearFaults();
    }
    EXPECT_TRUE(temporaries().empty());
}

// A process id that no process has: a child's that has ended and been waited for.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Sets a file's times an hour back, as a temporary that nothing has touched for long.
void ageFile(const fs::path &path)
{
    const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Saves killed on a file system without unnamed files (the temporary has its name from the
// start) and between naming the complete file and renaming it leave temporaries behind. A
// later save in the folder removes them once their process has ended and nothing has touched
// them for some minutes.
TEST_F(SaveWithFaults, LaterSaveRemovesTheTemporariesOfKilledSaves)
{
    const fs::path file = folder / "list.cal";
    testsupport::writeFile(file, "old\r\n");
    testsupport::failCall(FaultyCall::OpenTmpfile, EOPNOTSUPP);
    KillingProgress killing;
    EXPECT_TRUE(killedWhile(
        [&] { rt::saveFile(file.string(), std::string(std::size_t(3) << 20, 'n'), killing); }));
    testsupport::clearFaults();
    const std::set<std::string> partial = temporaries();
    ASSERT_EQ(partial.size(), 1u);
    // Not yet old: this save leaves the partial one, and its own whole one.
    testsupport::killAtCall(FaultyCall::Rename);
    EXPECT_TRUE(killedWhile([&] { rt::saveFile(file.string(), "whole\r\n"); }));
    testsupport::clearFaults();
    const std::set<std::string> both = temporaries();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
    for (const std::string &name : both)
        ageFile(folder / name);

    rt::saveFile(file.string(), "new\r\n");
    EXPECT_EQ(testsupport::readFile(file), "new\r\n");
    EXPECT_EQ(testsupport::namesIn(folder), std::set<std::string> {"list.cal"});
}

// Only what is provably a temporary of a save that ended is removed: the name a save gives
// (the program, its process id, a random part), of a process that no longer exists, a regular
// file of the user's own, untouched for some minutes, and neither locked by a running save
// nor open in another program. Names a person may choose stay, even of that length.
TEST_F(SaveWithFaults, SweepLeavesWhatIsNotProvablyAnEndedSavesTemporary)
{
    const std::string ended = ".brisel-" + std::to_string(endedProcess()) + "-";
    const std::string living = ".brisel-" + std::to_string(::getpid()) + "-";
    const std::set<std::string> kept = {".brisel-backup", ".brisel-config", ".brisel-12345",
        living + "abc123", ended + "Run123", ended + "Opn123", ended + "abc", ended + "Dir123",
        ended + "Fresh1", ".brisel-0" + ended.substr(8) + "abc123"};
    for (const std::string &name : kept)
        testsupport::writeFile(folder / name, "the user's");
    const std::string stale = ended + "Old123";
    testsupport::writeFile(folder / stale, "a killed save's");
    fs::remove(folder / (ended + "Dir123"));
    fs::create_directory(folder / (ended + "Dir123"));
    for (const std::string &name : testsupport::namesIn(folder)) {
        if (name != ended + "Fresh1")
            ageFile(folder / name);
    }
    // A running save holds its temporary's lock; another program may hold a file open.
    const int locked = ::open((folder / (ended + "Run123")).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(locked, LOCK_EX | LOCK_NB), 0);
    const int opened = ::open((folder / (ended + "Opn123")).c_str(), O_RDONLY | O_CLOEXEC);
    const int backup = ::open((folder / ".brisel-backup").c_str(), O_RDONLY | O_CLOEXEC);

    rt::saveFile((folder / "list.cal").string(), "new\r\n");
    ::close(locked);
    ::close(opened);
    ::close(backup);
    std::set<std::string> expected = kept;
    expected.insert("list.cal");
    EXPECT_EQ(testsupport::namesIn(folder), expected);
}

// A file written in place takes the room for its new contents first: a full disk fails the
// save before a byte of the file is overwritten.
TEST_F(SaveWithFaults, FullDiskFailsAnInPlaceSaveBeforeItWrites)
{
    const fs::path file = folder / "list.cal";
    testsupport::writeFile(file, "old\r\n");
    fs::create_hard_link(file, folder / "other.cal"); // written in place
    testsupport::failCall(FaultyCall::Fallocate, ENOSPC);
    try {
        rt::saveFile(file.string(), "new and longer\r\n");
        ADD_FAILURE() << "saved without room";
    } catch (const EFCreateError &e) {
        EXPECT_EQ(std::string(e.what()),
            "Cannot write file " + file.string() + ": No space left on device");
    }
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
    testsupport::failCall(FaultyCall::Fallocate, EOPNOTSUPP); // a file system that reserves none
    rt::saveFile(file.string(), "new and longer\r\n");
    EXPECT_EQ(testsupport::readFile(folder / "other.cal"), "new and longer\r\n");
}

// Where the file system reserves no room (bindfs, FAT through FUSE), its free space is checked
// before a byte is overwritten: a save that does not fit is refused with the file untouched.
TEST_F(SaveWithFaults, FullDiskThatReservesNoRoomFailsAnInPlaceSaveBeforeItWrites)
{
    const fs::path file = folder / "list.cal";
    const std::string old(10000, 'o');
    testsupport::writeFile(file, old);
    fs::create_hard_link(file, folder / "other.cal"); // written in place
    testsupport::failCall(FaultyCall::Fallocate, EOPNOTSUPP);
    testsupport::reportFreeSpace(std::uint64_t(1) << 20);
    const std::string bytes(std::size_t(3) << 20, 'n');
    try {
        rt::saveFile(file.string(), bytes);
        ADD_FAILURE() << "saved without room";
    } catch (const EFCreateError &e) {
        EXPECT_EQ(std::string(e.what()),
            "Cannot write file " + file.string() + ": No space left on device");
    }
    EXPECT_TRUE(testsupport::readFile(file) == old) << "the old contents were overwritten";
    // What fits is saved: the room the old contents take counts, so a shorter file always does.
    testsupport::reportFreeSpace(0);
    rt::saveFile(file.string(), "short\r\n");
    EXPECT_EQ(testsupport::readFile(folder / "other.cal"), "short\r\n");
    testsupport::reportFreeSpace(std::uint64_t(4) << 20);
    rt::saveFile(file.string(), bytes);
    EXPECT_TRUE(testsupport::readFile(folder / "other.cal") == bytes);
}

// A sticky folder (like /tmp) refuses to let a file of someone else be renamed over (EPERM),
// though its writer may write it: such a file is written in place.
TEST_F(SaveWithFaults, RefusedRenameFallsBackToWritingInPlace)
{
    const fs::path file = folder / "list.cal";
    testsupport::writeFile(file, "the old contents, longer than the new\r\n");
    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    testsupport::failCall(FaultyCall::Rename, EPERM);
    rt::saveFile(file.string(), "new\r\n");
    EXPECT_EQ(testsupport::readFile(file), "new\r\n");
    struct stat after;
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(testsupport::namesIn(folder), std::set<std::string> {"list.cal"});
}

// A file written in place is opened as the save found it: whatever another process puts at its
// name meanwhile (a FIFO, which would keep the save waiting in open(), or a link to another
// file) is refused, and neither it nor what a link points to is written.
TEST_F(SaveWithFaults, InPlaceSaveRefusesWhatWasPutAtTheNameMeanwhile)
{
    const fs::path file = folder / "list.cal";
    const fs::path victim = folder / "victim";
    testsupport::writeFile(victim, "someone else's");
    const std::string target = fs::canonical(folder).string() + "/list.cal";
    const struct
    {
        const char *what;
        std::function<void(const fs::path &)> put;
    } swaps[] = {
        {"fifo", [](const fs::path &at) { ::mkfifo(at.c_str(), 0600); }},
        {"link", [&](const fs::path &at) { fs::create_symlink(victim, at); }},
    };
    for (const auto &swap : swaps) {
        SCOPED_TRACE(swap.what);
        fs::remove(file);
        fs::remove(folder / "other.cal");
        testsupport::writeFile(file, "old\r\n");
        fs::create_hard_link(file, folder / "other.cal"); // written in place
        testsupport::beforeOpenForWriting([&](const std::string &path) {
            if (path != target)
                return;
            swap.put(folder / "swapped");
            fs::rename(folder / "swapped", file);
        });
        testsupport::FifoWatchdog watchdog(file);
        PassingProgress progress;
        try {
            rt::saveFile(file.string(), "new\r\n", progress);
            ADD_FAILURE() << "saved into what was put there";
        } catch (const EFCreateError &e) {
            EXPECT_EQ(std::string(e.what()),
                "Cannot write file " + file.string() + ": " + rt::targetReplaced);
        }
        testsupport::clearFaults();
        EXPECT_FALSE(watchdog.stop());
        EXPECT_EQ(testsupport::readFile(folder / "other.cal"), "old\r\n");
        EXPECT_EQ(testsupport::readFile(victim), "someone else's");
    }
}

} // namespace
