#pragma once

// What a file that replaces another keeps of it (runtime/filesave.h): owner and group, mode,
// and extended attributes (the user's own, ACLs, security labels). Each is kept as far as the
// user may set it and the file system can hold it; what cannot be kept is left as the new
// file has it, and is no error.

#include <string>
#include <sys/stat.h>

namespace rt {

// The owner and group of replaced; where the user may not give the file away, at least the
// group when the user is a member of it.
void keepOwner(int fd, const struct stat &replaced);

// The permission bits of mode. A file system that keeps none (FAT: fchmod gives ENOSYS through
// FUSE, EPERM from the kernel's vfat for some modes) leaves the file as it made it.
void keepMode(int fd, mode_t mode);

// The extended attributes of the file at path (which is no symbolic link) copied to fd.
void keepExtendedAttributes(const std::string &path, int fd);

} // namespace rt
