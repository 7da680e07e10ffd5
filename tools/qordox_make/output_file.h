// Output files written whole or not at all: the bytes go to a new temporary file beside the
// target, which is flushed to disk and only then renamed over the target's name. Only a
// regular file (links followed) is replaced: a target that is a directory, a FIFO or a device
// is refused. A signal that ends the program during the write (signal_cleanup.h) removes the
// temporary files, and then the program dies of it.
#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

namespace qordox_make {

// Writes `bytes` to `path` with permissions `mode` (not narrowed by the umask: a reader must
// come out executable). False with `error` set ("DIR: cannot create a file there: reason")
// when any step fails; then nothing is left behind and an existing `path` is untouched.
bool write_output(const std::string& path, std::string_view bytes, mode_t mode, std::string& error);
// The same with the file's bytes given as pieces, one after another.
bool write_output(const std::string& path, const std::vector<std::string_view>& pieces, mode_t mode,
                  std::string& error);

struct OutputFile {
    std::string path;
    std::vector<std::string_view> pieces;
    mode_t mode;
};

// Several files (at most 8), each written as above; none is renamed into place until all are
// written, and when one cannot be renamed those renamed before it are put back: all or none.
bool write_outputs(const std::vector<OutputFile>& files, std::string& error);

// The same into `directory`, which is made first where it is missing (with the folders above
// it). When the files are not all written, or a signal ends the program meanwhile, the
// directories made are removed again.
bool write_outputs_in(const std::string& directory, const std::vector<OutputFile>& files,
                      std::string& error);

}  // namespace qordox_make
