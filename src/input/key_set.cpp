#include "input/key_set.h"

#include <cstring>

namespace qordox {
namespace {

std::int8_t signed_byte(char byte) {
    return static_cast<std::int8_t>(byte);
}

// A range starts at i: two dots with a lower end before them and an upper end after them.
bool starts_range(KeySet set, std::size_t i, std::size_t n) {
    return i > 0 && i + 2 < n && set[i] == '.' && set[i + 1] == '.';
}

}  // namespace

std::int16_t key_in_set(KeyCode key, KeySet set) {
    const std::int8_t k = static_cast<std::int8_t>(key & 0xFF);
    const std::size_t n = std::strlen(set);
    std::size_t i = 0;
    while (i < n) {
        if (starts_range(set, i, n)) {
            if (signed_byte(set[i - 1]) < k && k < signed_byte(set[i + 2])) {
                return static_cast<std::int16_t>(i + 1);
            }
            i += 2;
        } else {
            if (signed_byte(set[i]) == k) {
                return static_cast<std::int16_t>(i + 1);
            }
            i += 1;
        }
    }
    return 0;
}

}  // namespace qordox
