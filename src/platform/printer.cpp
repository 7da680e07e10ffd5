#include "platform/printer.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/host.h"

namespace pc {

std::uint8_t printer_status(std::uint16_t port) {
    return port == 0 ? host().printer_status() : PRINTER_TIMEOUT | PRINTER_IO_ERROR;
}

std::uint8_t printer_initialise(std::uint16_t port) {
    return port == 0 ? host().printer_initialise() : PRINTER_TIMEOUT | PRINTER_IO_ERROR;
}

void printer_put(std::uint8_t byte) {
    const char ch = static_cast<char>(byte);
    host().printer_write(std::string_view(&ch, 1));
}

void printer_print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
        host().printer_write(text);
    }
    va_end(args);
}

bool printer_end_job() {
    return host().printer_end_job();
}

}  // namespace pc
