// Where and how a file is written on Windows so that it lands where a plain open for writing
// would put it, and is replaced whole where that is safe. A file is replaced (a temporary file
// beside it, moved over it) only when that cannot change what the name stands for: no file
// yet, or a regular file with one link that is no symbolic link or junction. Anything else
// that can be written is written in place: through a link, a file with more hard links, a
// character device such as NUL. A directory, a pipe or a read-only file is refused.
#pragma once

#include <optional>
#include <string>

namespace pc::windows {

enum class WriteWay {
    replace,   // written beside it and moved over it: whole or not at all
    in_place,  // truncated and written where it stands
    refused,   // cannot be written: a directory or pipe stands there, or it is read-only
};

struct WriteTarget {
    std::wstring path;
    WriteWay way = WriteWay::refused;
    bool exists = false;
};

// How `name` (UTF-8) is to be written; nullopt when the name cannot be a file's (not UTF-8,
// a missing directory), where a plain open fails too.
std::optional<WriteTarget> find_write_target(const std::string& name);

// The directory part of `path` ("." for a bare name), with either slash.
std::wstring directory_of(const std::wstring& path);

}  // namespace pc::windows
