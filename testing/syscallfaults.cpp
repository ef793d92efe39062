/*
 * Replaces fchmod, open, open64, rename, fallocate, fallocate64, fstatvfs and fstatvfs64 with
 * definitions that check process-wide switches before handing the call to the C library's own
 * definition, found through dlsym with RTLD_NEXT. failCall, killAtCall, reportFreeSpace and
 * beforeOpenForWriting set those switches, and clearFaults resets them all. Each fault slot holds
 * 0 to pass, an errno value to fail, or killed.
 */
#include "testing/syscallfaults.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace testsupport {

namespace {

// Errno values are positive, so -1 cannot be confused with one.
constexpr int killed = -1; // in place of an errno: end the process
constexpr std::uint64_t trueFreeSpace = UINT64_MAX;

// One slot per FaultyCall, indexed by its enumerator value; atomic so a fault set on one thread is
// seen by calls on another.
std::atomic<int> faults[4];
std::atomic<std::uint64_t> freeSpace {trueFreeSpace};
std::function<void(const std::string &)> openHook;
// Set per thread while the hook runs, so opens the hook makes itself skip it instead of recursing.
thread_local bool inOpenHook = false;

std::atomic<int> &faultOf(FaultyCall call)
{
    return faults[static_cast<int>(call)];
}

// Whether the call may go on to the C library; otherwise errno is set, or the process ended.
bool passes(FaultyCall call)
{
    const int fault = faultOf(call).load();
    if (fault == 0)
        return true;
    if (fault == killed)
        ::raise(SIGKILL);
    errno = fault;
    return false;
}

// The C library's definition of the function named name.
template<typename Function>
Function *next(const char *name)
{
    return reinterpret_cast<Function *>(::dlsym(RTLD_NEXT, name));
}

void runOpenHook(const char *path, int flags)
{
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    // O_TMPFILE spans more than one flag bit, so it counts only when all its bits are set; opens
    // for reading are left alone too.
    if (!openHook || inOpenHook || !writes || (flags & O_TMPFILE) == O_TMPFILE)
        return;
    inOpenHook = true;
    openHook(path);
    inOpenHook = false;
}

int openFile(const char *name, const char *path, int flags, va_list args)
{
    // The mode is there when the call creates a file; reading it otherwise is harmless.
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE
        ? static_cast<mode_t>(va_arg(args, int))
        : 0;
    // Only an O_TMPFILE open can be failed; every other open runs the hook and goes on.
    if ((flags & O_TMPFILE) == O_TMPFILE && !passes(FaultyCall::OpenTmpfile))
        return -1;
    runOpenHook(path, flags);
    using Open = int(const char *, int, ...);
    return next<Open>(name)(path, flags, mode);
}

// statvfs with the free space a test set, if any.
template<typename Statvfs>
int reportedStatvfs(const char *name, int fd, Statvfs *buf)
{
    const int result = next<int(int, Statvfs *)>(name)(fd, buf);
    const std::uint64_t bytes = freeSpace.load();
    if (result == 0 && bytes != trueFreeSpace) {
        // Free space is counted in fragment units, falling back to the block size when f_frsize is
        // 0. For example, 1,000,000 bytes over 4096-byte units gives 244 units, which reads back
        // as 999,424 bytes. Both free counts are set, so root and other users see the same.
        const std::uint64_t unit = buf->f_frsize ? buf->f_frsize : buf->f_bsize;
        buf->f_bavail = buf->f_bfree = bytes / unit;
    }
    return result;
}

} // namespace

void failCall(FaultyCall call, int error)
{
    faultOf(call) = error;
}

void killAtCall(FaultyCall call)
{
    faultOf(call) = killed;
}

void reportFreeSpace(std::uint64_t bytes)
{
    freeSpace = bytes;
}

void beforeOpenForWriting(std::function<void(const std::string &path)> hook)
{
    openHook = std::move(hook);
}

void clearFaults()
{
    for (std::atomic<int> &fault : faults)
        fault = 0;
    freeSpace = trueFreeSpace;
    openHook = nullptr;
}

} // namespace testsupport

using testsupport::FaultyCall;

extern "C" {

int fchmod(int fd, mode_t mode) noexcept
{
    if (!testsupport::passes(FaultyCall::Fchmod))
        return -1;
    return testsupport::next<int(int, mode_t)>("fchmod")(fd, mode);
}

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = testsupport::openFile("open", path, flags, args);
    va_end(args);
    return fd;
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = testsupport::openFile("open64", path, flags, args);
    va_end(args);
    return fd;
}

int rename(const char *from, const char *to) noexcept
{
    if (!testsupport::passes(FaultyCall::Rename))
        return -1;
    return testsupport::next<int(const char *, const char *)>("rename")(from, to);
}

int fallocate(int fd, int mode, off_t offset, off_t length)
{
    if (!testsupport::passes(FaultyCall::Fallocate))
        return -1;
    return testsupport::next<int(int, int, off_t, off_t)>("fallocate")(fd, mode, offset, length);
}

int fallocate64(int fd, int mode, off64_t offset, off64_t length)
{
    // fallocate64 shares the Fallocate fault with fallocate.
    if (!testsupport::passes(FaultyCall::Fallocate))
        return -1;
    return testsupport::next<int(int, int, off64_t, off64_t)>("fallocate64")(
        fd, mode, offset, length);
}

int fstatvfs(int fd, struct statvfs *buf) noexcept
{
    return testsupport::reportedStatvfs("fstatvfs", fd, buf);
}

int fstatvfs64(int fd, struct statvfs64 *buf) noexcept
{
    return testsupport::reportedStatvfs("fstatvfs64", fd, buf);
}

} // extern "C"
