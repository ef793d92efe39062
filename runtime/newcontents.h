#pragma once

// The file that a save writes its new contents to before it takes the target's place
// (runtime/filesave.h), and the sweeping of those that saves killed on the way left behind.

#include "runtime/filehandle.h"

#include <string>

namespace rt {

// A new file in a folder: unnamed while it is written where the file system allows (it
// vanishes with the process until named), else a hidden temporary whose name tells the save
// that made it (".brisel-", the process id, '-' and six random letters or digits: a bounded
// length, so any name that fits a folder can be saved). Either
// way it takes such a hidden name once complete and is renamed over the target; a failure
// removes that name. The file holds an exclusive flock(2) from its making until it is closed,
// which tells a sweep that a save is still writing it.
class NewContents
{
public:
    explicit NewContents(const std::string &folder);
    ~NewContents();
    NewContents(const NewContents &) = delete;
    NewContents &operator=(const NewContents &) = delete;

    // 0 once the file is open, else the errno of the failure.
    int error() const { return m_error; }
    int fd() const { return m_file.get(); }

    // Links the complete unnamed file to a hidden name (a named one has its name); 0 or errno.
    int name();
    // Renames the named file over target; 0 or errno.
    int renameTo(const std::string &target);
    // Closes the file (and lets go of its lock); 0 or errno.
    int close() { return m_file.close(); }

private:
    int open();
    int linkTo(const std::string &name) const;

    std::string m_folder;
    std::string m_name; // the file's name while it has one of its own
    FileHandle m_file;
    int m_error;
};

// Removes the hidden temporaries in folder that saves left when their process ended before
// the rename, and only what is provably such a one: a name of the temporaries' shape whose
// process no longer exists, a regular file of the user's own with one name, untouched for ten
// minutes, whose lock no process holds and which no other process has open (where the file
// system can tell). Anything else is left alone; failures are ignored.
void removeStaleTemporaries(const std::string &folder);

} // namespace rt
