#pragma once

// File-system calls that fail, or end the process, on a test's demand: the file systems a test
// cannot mount (FAT through FUSE, where fchmod gives ENOSYS; file systems without O_TMPFILE or
// fallocate; a full disk), a process killed at a given step, and another process that changes
// a file between two calls of a save. A test program that links the shared library
// syscallfaults gets its definitions of these calls in front of the C library's, as LD_PRELOAD
// would give them; until a test asks for a fault, each call is passed on unchanged.

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

enum class FaultyCall {
    Fchmod, // fchmod(2)
    OpenTmpfile, // open(2) with O_TMPFILE: an unnamed file
    Rename, // rename(2)
    Fallocate, // fallocate(2): room reserved in a file
};

// From now on the call fails with errno `error`; 0 passes it on again.
void failCall(FaultyCall call, int error);
// From now on the call ends the process by SIGKILL instead of doing anything.
void killAtCall(FaultyCall call);
// From now on fstatvfs(2) tells that `bytes` are free (to everyone, root included), whatever
// the file system holds.
void reportFreeSpace(std::uint64_t bytes);
// From now on hook runs, with the path, right before every open(2) for writing of a named file
// (not an unnamed O_TMPFILE one); the calls it makes itself pass unchanged.
void beforeOpenForWriting(std::function<void(const std::string &path)> hook);
// Every call is passed on again, and the free space and the hook are forgotten.
void clearFaults();

// Clears the faults on the way out of a scope.
struct FaultsCleared
{
    FaultsCleared() = default;
    ~FaultsCleared() { clearFaults(); }
    FaultsCleared(const FaultsCleared &) = delete;
    FaultsCleared &operator=(const FaultsCleared &) = delete;
};

} // namespace testsupport
