#include "tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace tool_files {
namespace {

std::string reason(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

void report(const std::string& path, const char* what) {
    std::fprintf(stderr, "%s\n", reason(path, what).c_str());
}

// One line for a file that is not a regular one: "FILE: is a FIFO, not a regular file".
std::string not_regular(const std::string& path, mode_t mode, ReadLimit limit) {
    return path + ": is " + kind_of_file(mode) + ", not " + limit.kind;
}

std::string too_large(const std::string& path, ReadLimit limit) {
    return path + ": is too large for " + limit.what + ": more than " +
           std::to_string(limit.max_bytes) + " bytes";
}

// Up to `limit` + 1 bytes of `fd`; false on a read error.
bool read_at_most(int fd, std::size_t limit, std::string& contents) {
    contents.clear();
    char buffer[65536];
    while (contents.size() <= limit) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - contents.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace

const char* kind_of_file(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return "a regular file";
        case S_IFDIR:
            return "a directory";
        case S_IFIFO:
            return "a FIFO";
        case S_IFCHR:
            return "a character device";
        case S_IFBLK:
            return "a block device";
        case S_IFSOCK:
            return "a socket";
        case S_IFLNK:
            return "a symbolic link";
        default:
            return "not a file";
    }
}

bool read_regular_file(const std::string& path, ReadLimit limit, std::string& contents,
                       std::string& error) {
    // The kind is checked before the open (opening a FIFO waits for a writer, a device may
    // act on it) and again on the open file, which is the one read.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = reason(path, "cannot open");
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = not_regular(path, info.st_mode, limit);
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = reason(path, "cannot open");
        return false;
    }
    std::string failure;
    // NOLINTBEGIN(bugprone-branch-clone): each message stands for two causes
    if (::fstat(fd, &info) != 0) {
        failure = reason(path, "cannot read");
    } else if (!S_ISREG(info.st_mode)) {
        failure = not_regular(path, info.st_mode, limit);
    } else if (static_cast<std::size_t>(info.st_size) > limit.max_bytes) {
        failure = too_large(path, limit);
    } else if (!read_at_most(fd, limit.max_bytes, contents)) {
        failure = reason(path, "cannot read");
    } else if (contents.size() > limit.max_bytes) {
        failure = too_large(path, limit);  // it grew while it was read
    }
    // NOLINTEND(bugprone-branch-clone)
    ::close(fd);
    if (!failure.empty()) {
        contents.clear();
        error = std::move(failure);
        return false;
    }
    return true;
}

bool read_standard_input(ReadLimit limit, std::string& contents, std::string& error) {
    static std::optional<std::string> read;  // what the first call read, or nothing
    static std::string failure;
    if (!read) {
        std::string bytes;
        if (!read_at_most(STDIN_FILENO, limit.max_bytes, bytes)) {
            failure = reason(STANDARD_INPUT, "cannot read");
        } else if (bytes.size() > limit.max_bytes) {
            failure = too_large(STANDARD_INPUT, limit);
        }
        read = failure.empty() ? std::move(bytes) : std::string();
    }
    error = failure;
    contents = failure.empty() ? *read : std::string();
    return failure.empty();
}

bool read_file(const std::string& path, std::string& contents, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = reason(path, "cannot open");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = reason(path, "cannot read");
        return false;
    }
    contents = buffer.str();
    return true;
}

bool read_file(const std::string& path, std::string& contents) {
    std::string error;
    if (!read_file(path, contents, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

bool write_file(const std::string& path, const std::string& contents) {
    if (path.empty()) {
        return true;
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(contents.data(), static_cast<std::streamsize>(contents.size())) ||
            !out.flush()) {
            report(temporary, "cannot write");
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        report(path, "cannot replace");
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void remove_file(const std::string& path) {
    if (!path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

}  // namespace tool_files
