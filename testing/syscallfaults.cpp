#include "testing/syscallfaults.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace testsupport {

namespace {

constexpr int killed = -1; // in place of an errno: end the process

std::atomic<int> faults[4];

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

int openFile(const char *name, const char *path, int flags, va_list args)
{
    // The mode is there when the call creates a file; reading it otherwise is harmless.
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE
        ? static_cast<mode_t>(va_arg(args, int))
        : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE && !passes(FaultyCall::OpenTmpfile))
        return -1;
    using Open = int(const char *, int, ...);
    return next<Open>(name)(path, flags, mode);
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

void clearFaults()
{
    for (std::atomic<int> &fault : faults)
        fault = 0;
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
    if (!testsupport::passes(FaultyCall::Fallocate))
        return -1;
    return testsupport::next<int(int, int, off64_t, off64_t)>("fallocate64")(
        fd, mode, offset, length);
}

} // extern "C"
