#pragma once

// A POSIX file descriptor that is closed on every path out of its scope.

#include <cerrno>
#include <unistd.h>

namespace rt {

class FileHandle
{
public:
    // Takes fd (-1, a failed open, holds nothing).
    explicit FileHandle(int fd)
        : m_fd(fd)
    { }
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    int get() const { return m_fd; }
    // Gives up the descriptor, which the caller then closes.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes now; 0, or the errno of a failure (a late write error shows here).
    int close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

} // namespace rt
