// A whole file read into memory with read(): a file that shrinks or is rewritten while it is
// read gives fewer or other bytes, never a fault (as a mapping of it would, with SIGBUS).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qordox_make {

class WholeFile {
  public:
    // False with `error` set ("PATH: cannot open: reason"). Anything but a regular file (a
    // directory, a FIFO, a device) is refused without waiting on it, and so is a file of more
    // than `max_bytes`.
    bool open(const std::string& path, std::size_t max_bytes, std::string& error);
    std::string_view bytes() const { return data_; }

  private:
    std::string data_;
};

}  // namespace qordox_make
