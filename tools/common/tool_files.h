// Whole-file reading and writing for the build-time tools. Failures are told on standard
// error as "FILE: what went wrong".
#pragma once

#include <string>

namespace tool_files {

bool read_file(const std::string& path, std::string& contents);
// The same with the failure ("FILE: what went wrong") given back in `error`, not told.
bool read_file(const std::string& path, std::string& contents, std::string& error);
// Writes through a temporary file and a rename, so a failed build leaves no half-written
// output. An empty path writes nothing and succeeds.
bool write_file(const std::string& path, const std::string& contents);
// Removes a stale output; an empty path or a missing file is no error.
void remove_file(const std::string& path);

}  // namespace tool_files
