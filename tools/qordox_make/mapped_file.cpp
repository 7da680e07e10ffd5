/*
 * Maps a whole regular file read-only and lends out its bytes as a view. The kind of file is
 * looked at before the open and again on the open descriptor, which also gives the size. The
 * mapping outlives the descriptor, which is closed before open() returns. A size of zero means
 * that nothing is mapped, and the destructor goes by it.
 */
#include "qordox_make/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "tool_files.h"

namespace qordox_make {

MappedFile::~MappedFile() {
    if (size_ != 0) {
        ::munmap(const_cast<char*>(data_), size_);
    }
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // The old mapping passes to `other`, whose destructor unmaps it.
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
}

bool MappedFile::open(const std::string& path, std::size_t max_bytes, std::string& error) {
    // Opening a FIFO would wait for a writer: the kind is known before the open.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = path + ": is " + tool_files::kind_of_file(info.st_mode) + ", not a qordox";
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    bool ok = ::fstat(fd, &info) == 0;
    // The path may name another file since the stat above; the descriptor cannot.
    if (ok && !S_ISREG(info.st_mode)) {
        error = path + ": is " + tool_files::kind_of_file(info.st_mode) + ", not a qordox";
        ::close(fd);
        return false;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    if (ok && size > max_bytes) {
        error =
            path + ": is too large for a qordox: more than " + std::to_string(max_bytes) + " bytes";
        ::close(fd);
        return false;
    }
    void* data = nullptr;
    // mmap refuses a length of zero, so an empty file is read without one.
    if (ok && size > 0) {
        data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        ok = data != MAP_FAILED;
    }
    if (!ok) {
        // Worded before the close, which may change errno.
        error = path + ": cannot read: " + std::strerror(errno);
    }
    ::close(fd);
    if (ok && size > 0) {
        *this = MappedFile();
        // The assignment above has already unmapped whatever was held before.
        data_ = static_cast<const char*>(data);
        size_ = size;
    }
    return ok;
}

}  // namespace qordox_make
