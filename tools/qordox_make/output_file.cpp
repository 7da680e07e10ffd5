#include "qordox_make/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace qordox_make {
namespace {

std::string reason(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The temporary file's pattern: hidden, in the target's own directory, so that the rename
// stays on one file system.
std::string temporary_pattern(const std::string& path) {
    const std::filesystem::path target(path);
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    return (directory / ("." + target.filename().string() + ".XXXXXX")).string();
}

// The bytes in a new temporary file beside `path`, on disk; its name, or "" with `error` set.
std::string write_temporary(const std::string& path, const std::vector<std::string_view>& pieces,
                            mode_t mode, std::string& error) {
    std::string temporary = temporary_pattern(path);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const std::string directory = std::filesystem::path(temporary).parent_path().string();
        error = reason(directory, "cannot create a file there");
        return "";
    }
    bool written = true;
    for (const std::string_view piece : pieces) {
        written = written && write_all(fd, piece);
    }
    written = written && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written) {
        error = reason(path, "cannot write");
        ::unlink(temporary.c_str());
        return "";
    }
    return temporary;
}

}  // namespace

bool write_output(const std::string& path, std::string_view bytes, mode_t mode,
                  std::string& error) {
    return write_output(path, std::vector<std::string_view>{bytes}, mode, error);
}

bool write_output(const std::string& path, const std::vector<std::string_view>& pieces, mode_t mode,
                  std::string& error) {
    return write_outputs({{path, pieces}}, mode, error);
}

bool write_outputs(const std::vector<OutputFile>& files, mode_t mode, std::string& error) {
    // A directory in a file's place is the one thing that makes a rename fail: found first.
    for (const OutputFile& file : files) {
        std::error_code ignored;
        if (std::filesystem::is_directory(file.path, ignored)) {
            error = file.path + ": is a directory; cannot put a file there";
            return false;
        }
    }
    std::vector<std::string> temporaries;
    for (const OutputFile& file : files) {
        temporaries.push_back(write_temporary(file.path, file.pieces, mode, error));
        if (temporaries.back().empty()) {
            temporaries.pop_back();
            break;
        }
    }
    for (std::size_t i = 0; error.empty() && i < files.size(); ++i) {
        if (::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
            error = reason(files[i].path, "cannot replace");
        }
    }
    for (const std::string& temporary : temporaries) {
        ::unlink(temporary.c_str());  // those not renamed; the others are gone already
    }
    return error.empty();
}

}  // namespace qordox_make
