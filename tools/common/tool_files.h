// Whole-file reading and writing for the build-time tools. Failures are told on standard
// error as "FILE: what went wrong".
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace tool_files {

// What a file that is not a regular one is, as a phrase: "a directory", "a FIFO", ...
const char* kind_of_file(mode_t mode);

// The most a bounded read takes, and what the file is for, as the error says it:
// {900003, "a document"} gives "FILE: is too large for a document: more than 900003 bytes".
// Anything but a regular file is refused as not `kind`: "FILE: is a FIFO, not a regular file".
struct ReadLimit {
    std::size_t max_bytes;
    const char* what;
    const char* kind = "a regular file";
};

// Reads a regular file (links followed) of at most `limit.max_bytes`. Anything else (a
// directory, a FIFO, a device) is refused before it is opened for reading, and a larger file
// once its size or its first `max_bytes` + 1 bytes show it, so that no input can hang or
// flood the tool. False with `error` set to one line, "FILE: what is wrong".
bool read_regular_file(const std::string& path, ReadLimit limit, std::string& contents,
                       std::string& error);

// How errors and warnings name standard input, the source "-".
inline constexpr const char* STANDARD_INPUT = "(standard input)";

// Reads standard input to its end, at most `limit.max_bytes`, as read_regular_file does a
// file. It is read once: later calls give back what the first one read (or its error).
bool read_standard_input(ReadLimit limit, std::string& contents, std::string& error);

bool read_file(const std::string& path, std::string& contents);
// The same with the failure ("FILE: what went wrong") given back in `error`, not told.
bool read_file(const std::string& path, std::string& contents, std::string& error);
// Writes through a temporary file and a rename, so a failed build leaves no half-written
// output. An empty path writes nothing and succeeds.
bool write_file(const std::string& path, const std::string& contents);
// Removes a stale output; an empty path or a missing file is no error.
void remove_file(const std::string& path);

}  // namespace tool_files
