#include "runtime/filesave.h"

#include "runtime/errors.h"

#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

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
    // The names in a folder, so a stray temporary file shows.
    static std::set<std::string> names(const fs::path &in)
    {
        std::set<std::string> found;
        for (const fs::directory_entry &e : fs::directory_iterator(in))
            found.insert(e.path().filename().string());
        return found;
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

    fs::path folder;
};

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
    EXPECT_EQ(names(folder), std::set<std::string> {"plot.png"});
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
    EXPECT_EQ(names(folder), std::set<std::string> {std::string(255, 'n')});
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
    EXPECT_EQ(names(folder), std::set<std::string> {"pipe"});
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
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + full.string());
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
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + file.string());
    }
    EXPECT_EQ(testsupport::readFile(file), "old\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(names(folder), std::set<std::string> {"kept.cal"});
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
    EXPECT_EQ(names(folder / "real"), std::set<std::string> {"list.cal"});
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
    EXPECT_EQ(names(folder), (std::set<std::string> {"out", "latest.png", "chain.png"}));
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
    EXPECT_EQ(names(folder), (std::set<std::string> {"dir.png", "loop.png"}));
}

} // namespace
