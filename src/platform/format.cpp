#include "platform/format.h"

#include <cstdio>
#include <cstring>

namespace pc {

std::string format_text(const char* format, va_list args) {
    char buffer[256];
    std::string overflow;
    const std::string_view text = format_text_into(buffer, sizeof buffer, overflow, format, args);
    return text.data() == buffer ? std::string(text) : overflow;
}

namespace {

// Formats that hold only plain text, "%%" and plain "%s" are copied here directly, as printf
// would write them; false (and nothing used) for any other conversion, or when the text does
// not fit.
bool format_plain_strings(char* buffer, std::size_t size, std::size_t& length, const char* format,
                          va_list args) {
    va_list copy;
    va_copy(copy, args);
    std::size_t n = 0;  // bytes in buffer; one is always kept for a NUL
    bool plain = true;
    for (const char* p = format; *p != '\0' && plain; ++p) {
        if (*p != '%' || p[1] == '%') {
            plain = n + 1 < size;
            if (plain) {
                buffer[n++] = *p;
                p += *p == '%' ? 1 : 0;
            }
        } else if (p[1] == 's') {
            const char* text = va_arg(copy, const char*);
            if (text == nullptr) {
                text = "(null)";
            }
            // Copied up to its NUL in one pass (texts are short: a plain loop beats the library).
            std::size_t i = n;
            while (*text != '\0' && i + 1 < size) {
                buffer[i++] = *text++;
            }
            plain = *text == '\0';
            n = i;
            ++p;
        } else {
            plain = false;
        }
    }
    va_end(copy);
    length = n;
    return plain;
}

}  // namespace

std::string_view format_text_into(char* buffer, std::size_t size, std::string& overflow,
                                  const char* format, va_list args) {
    std::size_t plain_length = 0;
    if (format_plain_strings(buffer, size, plain_length, format, args)) {
        return std::string_view(buffer, plain_length);
    }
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
