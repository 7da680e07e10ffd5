#include "platform/vt/output_buffer.h"

#include <cstring>

namespace pc::vt {

OutputBuffer::OutputBuffer(std::size_t capacity) : data_(new char[capacity]), capacity_(capacity) {}

void OutputBuffer::append(std::string_view bytes) {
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
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) {
        push(digits[--count]);
    }
}

}  // namespace pc::vt
