#include "runtime/availablememory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>

namespace rt {

namespace {

constexpr std::uint64_t noLimit = UINT64_MAX;

// The number that a cgroup file holds ("max" is noLimit); nullopt when it cannot be read.
std::optional<std::uint64_t> readFigure(const std::string &path)
{
    std::ifstream file(path);
    std::string word;
    if (!(file >> word))
        return std::nullopt;
    if (word == "max")
        return noLimit;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> memAvailable(const std::string &meminfo)
{
    std::ifstream file(meminfo);
    std::string key;
    std::uint64_t kib = 0;
    std::string unit;
    while (file >> key >> kib >> unit) {
        if (key == "MemAvailable:")
            return kib * 1024;
    }
    return std::nullopt;
}

void keepLeast(std::optional<std::uint64_t> &least, std::optional<std::uint64_t> figure)
{
    if (figure && (!least || *figure < *least))
        least = figure;
}

// The files of one cgroup hierarchy that tell a cgroup's memory limit and use.
struct Hierarchy
{
    std::string folder; // where the hierarchy is mounted
    const char *limit;
    const char *usage;
};

// What the limit of the cgroup in folder leaves; nullopt when it has none.
std::optional<std::uint64_t> roomUnder(const Hierarchy &hierarchy, const std::string &folder)
{
    const std::optional<std::uint64_t> limit = readFigure(folder + "/" + hierarchy.limit);
    if (!limit || *limit == noLimit)
        return std::nullopt;
    const std::uint64_t usage = readFigure(folder + "/" + hierarchy.usage).value_or(0);
    return *limit > usage ? *limit - usage : 0;
}

// The least room left by the cgroup at path (from the hierarchy's root) and those above it.
std::optional<std::uint64_t> roomInCgroup(const Hierarchy &hierarchy, std::string_view path)
{
    std::optional<std::uint64_t> least;
    for (;;) {
        while (!path.empty() && path.back() == '/')
            path.remove_suffix(1);
        keepLeast(least, roomUnder(hierarchy, hierarchy.folder + std::string(path)));
        const std::size_t slash = path.rfind('/');
        if (path.empty() || slash == std::string_view::npos)
            return least;
        path = path.substr(0, slash);
    }
}

// Whether the comma-separated controllers of a cgroup v1 line hold the memory controller.
bool holdsMemory(std::string_view controllers)
{
    for (std::size_t start = 0; start <= controllers.size();) {
        const std::size_t comma = std::min(controllers.find(',', start), controllers.size());
        if (controllers.substr(start, comma - start) == "memory")
            return true;
        start = comma + 1;
    }
    return false;
}

} // namespace

std::optional<std::uint64_t> availableMemory(const SystemFolders &folders)
{
    std::optional<std::uint64_t> least = memAvailable(folders.proc + "/meminfo");
    // Lines "ID:CONTROLLERS:PATH": ID 0 with no controllers is cgroup v2; a v1 line names its
    // controllers, and the memory controller's hierarchy is mounted in a folder of its own.
    std::ifstream cgroups(folders.proc + "/self/cgroup");
    std::string line;
    while (std::getline(cgroups, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string_view controllers
            = std::string_view(line).substr(first + 1, second - first - 1);
        const std::string_view path = std::string_view(line).substr(second + 1);
        if (line.compare(0, first, "0") == 0 && controllers.empty())
            keepLeast(least, roomInCgroup({folders.cgroup, "memory.max", "memory.current"}, path));
        else if (holdsMemory(controllers))
            keepLeast(least,
                roomInCgroup(
                    {folders.cgroup + "/memory", "memory.limit_in_bytes", "memory.usage_in_bytes"},
                    path));
    }
    return least;
}

} // namespace rt
