#include "qordox_make/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tool_files.h"

namespace qordox_make {
namespace {

std::string not_a_reader(const std::string& path, mode_t mode) {
    return path + ": is " + tool_files::kind_of_file(mode) + ", not a qordox";
}

std::string too_large(const std::string& path, std::size_t max_bytes) {
    return path + ": is too large for a qordox: more than " + std::to_string(max_bytes) + " bytes";
}

// A buffer of bytes read, grown as a file that grows while it is read needs.
struct Buffer {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t size = 0;

    void grow_to(std::size_t wanted) {
        auto larger = std::make_unique_for_overwrite<char[]>(wanted);
        if (size > 0) {
            std::memcpy(larger.get(), data.get(), size);
        }
        data = std::move(larger);
        capacity = wanted;
    }
};

// All of `fd` from where it stands, sized by `expected` and at most `max_bytes` + 1 bytes (so
// that a file grown past the limit shows it); false on a read error.
bool read_all(int fd, std::size_t expected, std::size_t max_bytes, Buffer& buffer) {
    buffer.grow_to(std::min(expected, max_bytes) + 1);
    while (buffer.size <= max_bytes) {
        if (buffer.size == buffer.capacity) {
            buffer.grow_to(std::min(2 * buffer.capacity, max_bytes + 1));
        }
        const ssize_t got =
            ::read(fd, buffer.data.get() + buffer.size, buffer.capacity - buffer.size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        buffer.size += static_cast<std::size_t>(got);
    }
    return true;
}

std::string cannot_read(const std::string& path) {
    return path + ": cannot read: " + std::strerror(errno);
}

// Why the open file `fd` cannot be taken whole; "" when `buffer` holds all of it.
std::string read_whole(int fd, const std::string& path, std::size_t max_bytes, Buffer& buffer) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return cannot_read(path);
    }
    if (!S_ISREG(info.st_mode)) {
        return not_a_reader(path, info.st_mode);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > max_bytes) {
        return too_large(path, max_bytes);
    }
    if (!read_all(fd, size, max_bytes, buffer)) {
        return cannot_read(path);
    }
    if (buffer.size > max_bytes) {
        return too_large(path, max_bytes);  // it grew while it was read
    }
    return "";
}

}  // namespace

bool WholeFile::open(const std::string& path, std::size_t max_bytes, std::string& error) {
    // Opening a FIFO would wait for a writer: the kind is known before the open.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = not_a_reader(path, info.st_mode);
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    Buffer buffer;
    error = read_whole(fd, path, max_bytes, buffer);
    ::close(fd);
    if (!error.empty()) {
        return false;
    }
    data_ = std::move(buffer.data);
    size_ = buffer.size;
    return true;
}

}  // namespace qordox_make
