// A whole file mapped read-only into memory: a template of some megabytes is read without
// being copied, and only the pages looked at are ever touched.
#pragma once

#include <string>
#include <string_view>

namespace qordox_make {

class MappedFile {
  public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False with `error` set ("PATH: cannot open: reason"). Anything but a regular file (a
    // directory, a FIFO, a device) is refused without waiting on it, and so is a file of more
    // than `max_bytes`.
    bool open(const std::string& path, std::size_t max_bytes, std::string& error);
    std::string_view bytes() const { return {data_, size_}; }

  private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace qordox_make
