#pragma once

// How much memory the program may still take before the system, or the cgroup it runs in (a
// container, a systemd slice), refuses it or ends the program.

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

// Where the figures are read: the mount points of the proc and the cgroup file systems.
struct SystemFolders
{
    std::string proc = "/proc";
    std::string cgroup = "/sys/fs/cgroup";
};

// The least of MemAvailable (proc/meminfo) and, for the program's cgroup and every cgroup
// above it, its memory limit less what it uses: memory.max less memory.current under cgroup
// v2, memory.limit_in_bytes less memory.usage_in_bytes under the memory controller of v1 (the
// cgroups named in proc/self/cgroup). A limit of "max" is none, and a cgroup that uses more than
// its limit leaves 0. nullopt when none of these figures can be read.
std::optional<std::uint64_t> availableMemory(const SystemFolders &folders = {});

} // namespace rt
