#include "platform/format.h"

#include <cstdio>

namespace pc {

std::string format_text(const char* format, va_list args) {
    char buffer[256];
    std::string overflow;
    const std::string_view text = format_text_into(buffer, sizeof buffer, overflow, format, args);
    return text.data() == buffer ? std::string(text) : overflow;
}

std::string_view format_text_into(char* buffer, std::size_t size, std::string& overflow,
                                  const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(buffer, size, format, copy);
    va_end(copy);
    if (length <= 0) {
        return std::string_view(buffer, 0);
    }
    if (static_cast<std::size_t>(length) < size) {
        return std::string_view(buffer, static_cast<std::size_t>(length));
    }
    overflow.assign(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(overflow.data(), overflow.size(), format, args);
    overflow.resize(static_cast<std::size_t>(length));
    return overflow;
}

}  // namespace pc
