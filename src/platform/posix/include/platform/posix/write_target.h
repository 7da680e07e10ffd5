// Where and how a file is written so that it lands where a plain open for writing would put
// it, and is replaced whole where that is safe. Links are never followed here: only the kernel
// follows them, when the name itself is opened, so its own rules for links and files in shared
// sticky directories hold. A file is replaced (a temporary file beside it, renamed over it)
// only when that cannot change what the name stands for: no file yet, or the name itself a
// regular file with one link, owned by this user, in a directory that takes new files. Anything
// else is opened by its name and written in place: through a symbolic link, a file with more
// links, another user's file, a file in a directory this user cannot write, a character device.
#pragma once

#include <sys/types.h>

#include <string>

namespace pc::posix {

enum class WriteWay {
    replace,   // written beside it and renamed over it: whole or not at all
    in_place,  // opened by its name, truncated and written where it stands
    refused,   // cannot be written: the name cannot be looked at, or it is a read-only file
};

// What the name itself is, from lstat: nothing is followed.
struct WriteTarget {
    WriteWay way = WriteWay::refused;
    bool exists = false;
    mode_t mode = 0;  // permission bits of an existing file that is replaced
    gid_t group = 0;  // and its group, which the replacement keeps
};

WriteTarget find_write_target(const std::string& name);

// A file opened for writing in place.
struct OpenedInPlace {
    int fd = -1;           // -1 when it cannot be written
    bool regular = false;  // a regular file (truncated), as against a character device
};

// Opens `name` for writing, the kernel following its links. A regular file is truncated unless
// it has no write permission for anyone (then refused, as for the superuser too); a character
// device (such as /dev/null) is written as it is; a FIFO, a socket, a block device or a
// directory is refused, without waiting for a reader.
OpenedInPlace open_in_place(const std::string& name);

// The directory part of `path` ("." for a bare name).
std::string directory_of(const std::string& path);

}  // namespace pc::posix
