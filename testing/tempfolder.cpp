/*
 * Helpers for tests that work on real files: a per-test scratch folder, plus whole-file reading,
 * writing and folder listing.
 */
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

fs::path freshTempFolder(const std::string &prefix)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named from prefix, process id and test name: prefix save, process 4242 and test Works give
    // save-4242-Works under the system temporary folder. Outside a test, the name ends in none.
    const fs::path folder = fs::temp_directory_path()
        / (prefix + "-" + std::to_string(::getpid()) + "-" + (test ? test->name() : "none"));
    // Anything left under that name is removed first, so the folder starts empty.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::set<std::string> namesIn(const fs::path &folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace testsupport
