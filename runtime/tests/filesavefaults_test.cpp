// Saving on file systems that this machine's temporary folder does not have, and saves killed
// at a given step: the calls fail or end the process through testing/syscallfaults.h.

#include "runtime/filesave.h"

#include "runtime/errors.h"

#include "testing/syscallfaults.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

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
            if (name.rfind(".brisel-", 0) == 0 && name.size() == 14)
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

// Saves killed on a file system without unnamed files (the temporary has its name from the
// start) and between naming the complete file and renaming it leave temporaries behind; the
// next save in the folder removes them, and only those: the temporary of a save still running
// (it holds its lock) and names that are not our temporaries' stay.
TEST_F(SaveWithFaults, NextSaveRemovesTheTemporariesOfKilledSaves)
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
    // This save removes the partial one, and leaves its own whole one.
    testsupport::killAtCall(FaultyCall::Rename);
    EXPECT_TRUE(killedWhile([&] { rt::saveFile(file.string(), "whole\r\n"); }));
    testsupport::clearFaults();
    const std::set<std::string> whole = temporaries();
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_NE(whole, partial);
    EXPECT_EQ(testsupport::readFile(folder / *whole.begin()), "whole\r\n");
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");

    const fs::path running = folder / ".brisel-Run123";
    testsupport::writeFile(running, "a save in progress");
    const int lock = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    for (const char *other : {".brisel-notours", ".brisel-12345", ".brisel-Dir123"})
        testsupport::writeFile(folder / other, "the user's");
    fs::remove(folder / ".brisel-Dir123");
    fs::create_directory(folder / ".brisel-Dir123");

    rt::saveFile(file.string(), "new\r\n");
    ::close(lock);
    EXPECT_EQ(testsupport::readFile(file), "new\r\n");
    EXPECT_EQ(testsupport::namesIn(folder),
        (std::set<std::string> {
            "list.cal", ".brisel-Run123", ".brisel-notours", ".brisel-12345", ".brisel-Dir123"}));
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
            "Cannot create file " + file.string() + ": No space left on device");
    }
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
    testsupport::failCall(FaultyCall::Fallocate, EOPNOTSUPP); // a file system that reserves none
    rt::saveFile(file.string(), "new and longer\r\n");
    EXPECT_EQ(testsupport::readFile(folder / "other.cal"), "new and longer\r\n");
}

} // namespace
