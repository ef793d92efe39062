#include "runtime/filesave.h"

#include "runtime/errors.h"

#include "testing/fifowatchdog.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SaveFile : public ::testing::Test
{
protected:
    void SetUp() override { folder = testsupport::freshTempFolder("brisel-filesave"); }
    void TearDown() override { fs::remove_all(folder); }

    static mode_t fileType(const fs::path &p)
    {
        struct stat st;
        return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
    }
    // A character device of the memory driver (1:3 null, 1:7 full) made in the test's folder,
    // so that a save that wrongly replaced it harms no device of the machine. Without the right
    // to make one (not root) the machine's own node serves: its folder is then not writable
    // either, so a faulty save fails instead of replacing it.
    fs::path deviceNode(const char *name, unsigned minor) const
    {
        const fs::path node = folder / name;
        if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0)
            return node;
        return fs::path("/dev") / name;
    }

    static ino_t inode(const fs::path &p)
    {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    fs::path folder;
};

// The user nobody, which a test run by root becomes to meet the refusals that root never meets.
constexpr uid_t nobodyId = 65534;

enum class JobRun { Done, Failed, NoSuchUser };

// Runs job as a user who is not root: in a child process that becomes nobody when the test runs
// as root, else in this process. NoSuchUser when root cannot become nobody (a user namespace
// that maps no such user).
JobRun asUnprivilegedUser(const std::function<bool()> &job)
{
    constexpr int noSuchUser = 77;
    if (::geteuid() != 0)
        return job() ? JobRun::Done : JobRun::Failed;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyId) != 0 || ::setuid(nobodyId) != 0)
            ::_exit(noSuchUser);
        ::_exit(job() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return JobRun::Failed;
    return WEXITSTATUS(status) == 0         ? JobRun::Done
        : WEXITSTATUS(status) == noSuchUser ? JobRun::NoSuchUser
                                            : JobRun::Failed;
}

// Saves bytes to file as a user who is not root (asUnprivilegedUser); a failure's message goes
// to standard error.
JobRun savedByUnprivilegedUser(const fs::path &file, const std::string &bytes)
{
    return asUnprivilegedUser([&] {
        try {
            rt::saveFile(file.string(), bytes);
            return true;
        } catch (const EFCreateError &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return false;
        }
    });
}

TEST_F(SaveFile, CreatesAndReplacesRegularFilesWithoutLeavingATemporary)
{
    const fs::path file = folder / "plot.png";
    rt::saveFile(file.string(), "first");
    EXPECT_EQ(testsupport::readFile(file), "first");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    rt::saveFile(file.string(), "second");
    EXPECT_EQ(testsupport::readFile(file), "second");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(testsupport::namesIn(folder), std::set<std::string> {"plot.png"});
}

// The temporary name must not grow with the target's: a name of the longest length a folder
// entry may have is saved too.
TEST_F(SaveFile, LongestNameIsSaved)
{
    const fs::path file = folder / std::string(255, 'n');
    rt::saveFile(file.string(), "bytes");
    EXPECT_EQ(testsupport::readFile(file), "bytes");
    rt::saveFile(file.string(), "again");
    EXPECT_EQ(testsupport::readFile(file), "again");
    EXPECT_EQ(testsupport::namesIn(folder), std::set<std::string> {std::string(255, 'n')});
}

TEST_F(SaveFile, FifoIsWrittenIntoAndStaysAFifo)
{
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader is there before the save (a save into a FIFO waits for one); the bytes fit in
    // the pipe's buffer, so the save does not wait for them to be read.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    rt::saveFile(fifo.string(), "through the pipe");
    char buffer[64] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "through the pipe");
    EXPECT_EQ(fileType(fifo), static_cast<mode_t>(S_IFIFO));
    EXPECT_EQ(testsupport::namesIn(folder), std::set<std::string> {"pipe"});
}

// Records a save's progress; cancels at the advance numbered cancelAt, or ends the process
// there when kill is set.
struct RecordingProgress : rt::Progress
{
    std::size_t cancelAt = SIZE_MAX;
    bool kill = false;
    std::vector<std::uint64_t> done;

    void begin(std::uint64_t) override { }
    bool advance(std::uint64_t bytes) override
    {
        if (kill)
            ::raise(SIGKILL);
        done.push_back(bytes);
        return done.size() - 1 != cancelAt;
    }
    void end() override { }
};

TEST_F(SaveFile, FifoNobodyReadsIsRefusedAtOnceByTheWindowsSave)
{
    const fs::path fifo = folder / "f.cal";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testsupport::FifoWatchdog watchdog(fifo);
    RecordingProgress progress;
    try {
        rt::saveFile(fifo.string(), "x\r\n", progress);
        ADD_FAILURE() << "saved without a reader";
    } catch (const EFCreateError &e) {
        EXPECT_EQ(std::string(e.what()),
            "Cannot write file " + fifo.string() + ": nobody reads the FIFO");
    }
    EXPECT_FALSE(watchdog.stop());
    EXPECT_EQ(fileType(fifo), static_cast<mode_t>(S_IFIFO));
}

// A reader that takes nothing keeps the save waiting only until progress cancels; one that
// goes away fails the save (instead of ending the program by SIGPIPE).
TEST_F(SaveFile, FifoThatTakesNothingWaitsOnlyUntilCancelled)
{
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const std::string bytes(std::size_t(4) << 20, 'b'); // far more than the pipe holds
    {
        testsupport::FifoWatchdog watchdog(fifo);
        RecordingProgress progress;
        progress.cancelAt = 3;
        EXPECT_FALSE(rt::saveFile(fifo.string(), bytes, progress));
        EXPECT_EQ(progress.done.size(), 4u);
        EXPECT_LT(progress.done.back(), bytes.size());
        EXPECT_FALSE(watchdog.stop());
    }
    ::close(reader);
    const int opened = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    RecordingProgress progress;
    std::thread leaving([opened] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::close(opened);
    });
    try {
        rt::saveFile(fifo.string(), bytes, progress);
        ADD_FAILURE() << "the bytes went nowhere";
    } catch (const EFCreateError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write file " + fifo.string() + ": Broken pipe");
    }
    leaving.join();
}

// A save killed while it writes (here at its first report of progress, before the rename)
// leaves the previous file and nothing else: the new contents had no name yet.
TEST_F(SaveFile, KilledSaveLeavesNoTemporary)
{
    const fs::path file = folder / "list.cal";
    testsupport::writeFile(file, "old\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RecordingProgress progress;
        progress.kill = true;
        rt::saveFile(file.string(), std::string(3 << 20, 'n'), progress);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
    EXPECT_EQ(testsupport::namesIn(folder), std::set<std::string> {"list.cal"});

    RecordingProgress progress; // cancelled: the same
    progress.cancelAt = 1;
    EXPECT_FALSE(rt::saveFile(file.string(), std::string(3 << 20, 'n'), progress));
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
    EXPECT_EQ(testsupport::namesIn(folder), std::set<std::string> {"list.cal"});
    progress.cancelAt = SIZE_MAX;
    EXPECT_TRUE(rt::saveFile(file.string(), "new", progress));
    EXPECT_EQ(testsupport::readFile(file), "new");
}

TEST_F(SaveFile, DeviceNodesAreWrittenIntoAndStayDevices)
{
    const fs::path null = deviceNode("null", 3);
    rt::saveFile(null.string(), "gone");
    EXPECT_EQ(fileType(null), static_cast<mode_t>(S_IFCHR));

    const fs::path full = deviceNode("full", 7);
    try {
        rt::saveFile(full.string(), "no room");
        ADD_FAILURE() << "the full device took the bytes";
    } catch (const EFCreateError &e) {
        EXPECT_EQ(std::string(e.what()),
            "Cannot write file " + full.string() + ": No space left on device");
        const auto *failure = dynamic_cast<const rt::EFSaveError *>(&e);
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->cause(), ENOSPC);
    }
    EXPECT_EQ(fileType(full), static_cast<mode_t>(S_IFCHR));
}

// Root may write any file whatever its mode, so access() alone would let root replace a file
// that its owner made read-only; the mode bits decide as well, and such a file is kept as it
// is for root too.
TEST_F(SaveFile, ReadOnlyFileIsRefusedAndLeftUntouched)
{
    const fs::path file = folder / "kept.cal";
    testsupport::writeFile(file, "old\r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        rt::saveFile(file.string(), "new");
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const EFCreateError &e) {
        EXPECT_EQ(
            std::string(e.what()), "Cannot create file " + file.string() + ": Permission denied");
    }
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(testsupport::namesIn(folder), std::set<std::string> {"kept.cal"});
}

TEST_F(SaveFile, LinkToAFileReplacesTheFileAndStaysALink)
{
    fs::create_directory(folder / "real");
    testsupport::writeFile(folder / "real" / "list.cal", std::string(1000, 'z'));
    const fs::path link = folder / "link.cal";
    fs::create_symlink("real/list.cal", link); // relative to the link's folder
    rt::saveFile(link.string(), "short");
    EXPECT_EQ(fileType(link), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(testsupport::readFile(folder / "real" / "list.cal"), "short");
    EXPECT_EQ(testsupport::namesIn(folder / "real"), std::set<std::string> {"list.cal"});
}

// A folder that refuses new files cannot hold a new file beside the old one; a file there that
// the user may write is written in place, as editors do.
TEST_F(SaveFile, WritableFileInAFolderThatRefusesNewFilesIsWrittenInPlace)
{
    const fs::path shared = folder / "shared";
    fs::create_directory(shared);
    const fs::path file = shared / "list.cal";
    testsupport::writeFile(file, "the old contents, longer than the new\r\n");
    fs::permissions(file,
        fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec
            & ~fs::perms::others_exec); // 0666: nobody may write it
    fs::permissions(shared,
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
            | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const ino_t before = inode(file);
    const JobRun saved = savedByUnprivilegedUser(file, "short\r\n");
    fs::permissions(shared, fs::perms::owner_write, fs::perm_options::add);
    if (saved == JobRun::NoSuchUser)
        GTEST_SKIP() << "root here cannot become the user nobody";
    EXPECT_EQ(saved, JobRun::Done);
    EXPECT_EQ(testsupport::readFile(file), "short\r\n");
    EXPECT_EQ(inode(file), before);
    EXPECT_EQ(testsupport::namesIn(shared), std::set<std::string> {"list.cal"});
}

// In a sticky folder (like /tmp) only a file's owner may rename over it; a file of someone else
// that the user may write is written in place.
TEST_F(SaveFile, WritableFileOfAnotherInAStickyFolderIsWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another user needs root to make";
    const fs::path sticky = folder / "sticky";
    fs::create_directory(sticky);
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    const fs::path file = sticky / "list.cal";
    testsupport::writeFile(file, "the old contents, longer than the new\r\n");
    fs::permissions(file,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
            | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    const ino_t before = inode(file);
    const JobRun saved = savedByUnprivilegedUser(file, "short\r\n");
    if (saved == JobRun::NoSuchUser)
        GTEST_SKIP() << "root here cannot become the user nobody";
    EXPECT_EQ(saved, JobRun::Done);
    EXPECT_EQ(testsupport::readFile(file), "short\r\n");
    EXPECT_EQ(inode(file), before);
    EXPECT_EQ(testsupport::namesIn(sticky), std::set<std::string> {"list.cal"});
}

// A file with more than one name is written in place, so every name sees the save.
TEST_F(SaveFile, HardLinkedFileIsWrittenInPlaceForEveryName)
{
    const fs::path file = folder / "list.cal";
    testsupport::writeFile(file, "the old contents, longer than the new\r\n");
    fs::create_hard_link(file, folder / "copy.cal");
    const ino_t before = inode(file);
    rt::saveFile(file.string(), "new\r\n");
    EXPECT_EQ(testsupport::readFile(folder / "copy.cal"), "new\r\n");
    EXPECT_EQ(testsupport::readFile(file), "new\r\n");
    EXPECT_EQ(inode(file), before);
    EXPECT_EQ(testsupport::namesIn(folder), (std::set<std::string> {"list.cal", "copy.cal"}));
}

// An access ACL in the kernel's form: a version, then (tag, permissions, id) for each entry.
std::string accessAcl(std::initializer_list<std::array<std::uint32_t, 3>> entries)
{
    std::string bytes;
    const auto append = [&bytes](auto value) {
        bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    };
    append(std::uint32_t(2));
    for (const auto &[tag, perm, id] : entries) {
        append(std::uint16_t(tag));
        append(std::uint16_t(perm));
        append(id);
    }
    return bytes;
}

std::string attribute(const fs::path &file, const char *name)
{
    char value[256];
    const ssize_t n = ::getxattr(file.c_str(), name, value, sizeof value);
    return n < 0 ? "none" : std::string(value, std::size_t(n));
}

// A replaced file's extended attributes (the user's own, its ACL) go to the new file.
TEST_F(SaveFile, ReplacedFileKeepsItsExtendedAttributes)
{
    const fs::path file = folder / "list.cal";
    testsupport::writeFile(file, "old\r\n");
    constexpr std::uint32_t none = UINT32_MAX;
    // user::rw- user:nobody:r-- group::r-- mask::r-- other::---
    const std::string acl = accessAcl(
        {{0x01, 6, none}, {0x02, 4, nobodyId}, {0x04, 4, none}, {0x10, 4, none}, {0x20, 0, none}});
    const char *const names[] = {"user.brisel.note", "system.posix_acl_access"};
    const std::string values[] = {"kept", acl};
    bool set[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        set[i] = ::setxattr(file.c_str(), names[i], values[i].data(), values[i].size(), 0) == 0;
        EXPECT_TRUE(set[i] || errno == EOPNOTSUPP) << names[i];
    }
    if (!set[0] && !set[1])
        GTEST_SKIP() << "the temporary folder's file system keeps no extended attributes";
    const auto mode = fs::status(file).permissions();
    rt::saveFile(file.string(), "new\r\n");
    EXPECT_EQ(testsupport::readFile(file), "new\r\n");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(attribute(file, names[i]), set[i] ? values[i] : "none") << names[i];
    EXPECT_EQ(fs::status(file).permissions(), mode);
}

TEST_F(SaveFile, DanglingLinkCreatesItsTarget)
{
    fs::create_directory(folder / "out");
    const fs::path link = folder / "latest.png";
    fs::create_symlink("out/plot.png", link);
    const fs::path chain = folder / "chain.png";
    fs::create_symlink("latest.png", chain); // a link to the dangling link
    rt::saveFile(chain.string(), "picture");
    EXPECT_EQ(fileType(link), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(fileType(chain), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(testsupport::readFile(folder / "out" / "plot.png"), "picture");
    EXPECT_EQ(
        testsupport::namesIn(folder), (std::set<std::string> {"out", "latest.png", "chain.png"}));
}

TEST_F(SaveFile, UnwritableTargetsFailAndStayAsTheyWere)
{
    EXPECT_THROW(rt::saveFile((folder / "no" / "such.png").string(), "x"), EFCreateError);
    fs::create_directory(folder / "dir.png");
    EXPECT_THROW(rt::saveFile((folder / "dir.png").string(), "x"), EFCreateError);
    EXPECT_TRUE(fs::is_directory(folder / "dir.png"));
    const fs::path loop = folder / "loop.png";
    fs::create_symlink("loop.png", loop);
    EXPECT_THROW(rt::saveFile(loop.string(), "x"), EFCreateError);
    EXPECT_EQ(fileType(loop), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(testsupport::namesIn(folder), (std::set<std::string> {"dir.png", "loop.png"}));
}

} // namespace
