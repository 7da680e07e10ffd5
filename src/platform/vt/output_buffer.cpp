/*
 * Fills a fixed block of memory piece by piece; a piece that does not fit is dropped whole and
 * flagged, leaving earlier bytes intact.
 */
#include "platform/vt/output_buffer.h"

#include <charconv>
#include <cstring>
#include <iterator>

namespace pc::vt {

OutputBuffer::OutputBuffer(std::size_t capacity) : data_(new char[capacity]), capacity_(capacity) {}

void OutputBuffer::append(std::string_view bytes) {
    // Subtracting cannot wrap, as size_ never exceeds capacity_; adding the sizes could.
    if (bytes.size() > capacity_ - size_) {
        overflowed_ = true;
        return;
    }
    std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void OutputBuffer::push(char byte) {
    if (size_ == capacity_) {
        overflowed_ = true;
        return;
    }
    data_[size_++] = byte;
}

void OutputBuffer::append_number(unsigned value) {
    // Ten digits hold the largest 32-bit value, 4294967295.
    char digits[10];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace pc::vt
