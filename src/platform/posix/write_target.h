// Where and how a file is written so that it lands where a plain open for writing would put
// it, and is replaced whole where that is safe. A file is replaced (a temporary file beside it,
// renamed over it) only when that cannot change what the name stands for: no file yet, or a
// regular file with one link, owned by this user, in a directory that takes new files. Any
// other writable file is written in place: a symbolic link's target, a file with more links,
// another user's file, a file in a directory this user cannot write.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace pc::posix {

enum class WriteWay {
    replace,   // written beside it and renamed over it: whole or not at all
    in_place,  // truncated and written where it stands
    refused,   // cannot be written: a directory or device stands there, or it is read-only
};

struct WriteTarget {
    std::string path;  // the name with its symbolic links followed
    WriteWay way = WriteWay::refused;
    bool exists = false;
    mode_t mode = 0;  // permission bits of the existing file
    gid_t group = 0;  // and its group, which a replacement keeps
};

// How `name` is to be written; nullopt when its links cannot be followed (a loop, a link that
// cannot be read), where a plain open fails too.
std::optional<WriteTarget> find_write_target(const std::string& name);

// The directory part of `path` ("." for a bare name).
std::string directory_of(const std::string& path);

}  // namespace pc::posix
