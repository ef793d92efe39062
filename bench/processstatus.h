// A field of /proc/self/status, for the benchmarks that report the memory they add.
#pragma once

#include <fstream>
#include <string>

namespace bench {

// The field's value in KiB ("VmRSS", "VmHWM"); -1 when the field is missing.
inline long statusKib(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

} // namespace bench
