// Bounded reads of a program file's headers: nothing is read outside the file's bytes.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace qordox_make {

// A copy of a header at `at`, when the file holds all of it.
template <typename T>
bool read_at(std::string_view file, std::size_t at, T& out) {
    if (at > file.size() || file.size() - at < sizeof(T)) {
        return false;
    }
    std::memcpy(&out, file.data() + at, sizeof(T));
    return true;
}

// Whether `size` bytes from `offset` lie inside the file.
inline bool fits(std::string_view file, std::size_t offset, std::size_t size) {
    return offset <= file.size() && size <= file.size() - offset;
}

}  // namespace qordox_make
