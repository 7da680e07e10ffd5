// A byte buffer of fixed capacity, allocated once: frames are built in it and written with one
// write(). Appending never allocates, so it may also be used from a signal handler.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace pc::vt {

class OutputBuffer {
  public:
    explicit OutputBuffer(std::size_t capacity);

    void clear() {
        size_ = 0;
        overflowed_ = false;
    }
    void append(std::string_view bytes);
    void push(char byte);
    void append_number(unsigned value);

    std::string_view view() const { return std::string_view(data_.get(), size_); }
    std::size_t size() const { return size_; }
    // Set when an append did not fit (and was dropped); sizes are chosen so that it never is.
    bool overflowed() const { return overflowed_; }

  private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
    bool overflowed_ = false;
};

}  // namespace pc::vt
