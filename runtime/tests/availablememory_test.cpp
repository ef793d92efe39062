/*
 * Each case builds a proc and cgroup tree in a fresh temporary folder from its file map, points
 * availableMemory at those two roots, and compares the result with the case's expected figure. The
 * cases show that the answer is the least of the system's MemAvailable and the room (limit less
 * usage) of each cgroup on the way from the process's own cgroup to the root, and that it is empty
 * when nothing can be read.
 */
#include "runtime/availablememory.h"

#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t GiB = std::uint64_t(1) << 30;

struct MemoryCase
{
    const char *name;
    std::map<std::string, std::string> files; // under a made root: proc/..., cgroup/...
    // Empty only when neither meminfo nor any cgroup figure could be read.
    std::optional<std::uint64_t> available;
};

// Names the case in test output instead of dumping its map.
void PrintTo(const MemoryCase &c, std::ostream *out)
{
    *out << c.name;
}

class AvailableMemory : public ::testing::TestWithParam<MemoryCase>
{ };

TEST_P(AvailableMemory, LeastOfTheSystemAndEveryCgroupAbove)
{
    const fs::path root = testsupport::freshTempFolder("brisel-memory");
    for (const auto &[name, text] : GetParam().files) {
        // The paths are nested, so their folders must exist before writing.
        fs::create_directories((root / name).parent_path());
        testsupport::writeFile(root / name, text);
    }
    EXPECT_EQ(rt::availableMemory({(root / "proc").string(), (root / "cgroup").string()}),
        GetParam().available);
    fs::remove_all(root);
}

// MemAvailable alone counts: 20971520 kB × 1024 = 20 GiB, while MemTotal and MemFree give other
// figures.
const char meminfo[] = "MemTotal:       24000000 kB\nMemFree:   1000 kB\n"
                       "MemAvailable:   20971520 kB\nBuffers: 0 kB\n"; // 20 GiB

INSTANTIATE_TEST_SUITE_P(Cases, AvailableMemory,
    ::testing::Values(MemoryCase {"no limits", {{"proc/meminfo", meminfo}}, 20 * GiB},
        MemoryCase {"nothing to read", {}, std::nullopt},
        // A systemd slice of 4 GiB using 1 GiB, above a scope without a limit of its own.
        MemoryCase {"cgroup v2",
            {{"proc/meminfo", meminfo}, {"proc/self/cgroup", "0::/user.slice/app.scope\n"},
                {"cgroup/user.slice/app.scope/memory.max", "max\n"},
                {"cgroup/user.slice/app.scope/memory.current", "1000\n"},
                {"cgroup/user.slice/memory.max", "4294967296\n"},
                {"cgroup/user.slice/memory.current", "1073741824\n"}},
            3 * GiB},
        // A container's own cgroup, its root in the container.
        MemoryCase {"cgroup v2 namespace",
            {{"proc/self/cgroup", "0::/\n"}, {"cgroup/memory.max", "536870912\n"},
                {"cgroup/memory.current", "1073741824\n"}},
            0},
        MemoryCase {"cgroup v1 beside v2",
            {{"proc/meminfo", meminfo},
                {"proc/self/cgroup", "12:cpu,cpuacct:/\n4:memory,hugetlb:/box/job\n0::/\n"},
                {"cgroup/memory/box/job/memory.limit_in_bytes", "9223372036854771712\n"},
                {"cgroup/memory/box/job/memory.usage_in_bytes", "100\n"},
                {"cgroup/memory/box/memory.limit_in_bytes", "2147483648\n"},
                {"cgroup/memory/box/memory.usage_in_bytes", "1073741824\n"},
                {"cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"}},
            1 * GiB},
        MemoryCase {"unreadable figures",
            {{"proc/meminfo", meminfo}, {"proc/self/cgroup", "0::/a\n1:name=systemd:/a\n"},
                {"cgroup/a/memory.max", "lots\n"}},
            20 * GiB}));

} // namespace
