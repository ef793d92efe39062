#pragma once

// File-system calls that fail, or end the process, on a test's demand: the file systems a test
// cannot mount (FAT through FUSE, where fchmod gives ENOSYS; file systems without O_TMPFILE)
// and a process killed at a given step. A test program that links the shared library
// syscallfaults gets its definitions of these calls in front of the C library's, as LD_PRELOAD
// would give them; until a test asks for a fault, each call is passed on unchanged.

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
// Every call is passed on again.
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
