#include "platform/printer.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/format.h"
#include "platform/host.h"
#include "platform/presenting.h"

namespace pc {

std::uint8_t printer_status(std::uint16_t port) {
    present_before_blocking_call();
    return port == 0 ? host().printer().status() : PRINTER_TIMEOUT | PRINTER_IO_ERROR;
}

std::uint8_t printer_initialise(std::uint16_t port) {
    present_before_blocking_call();
    return port == 0 ? host().printer().initialise() : PRINTER_TIMEOUT | PRINTER_IO_ERROR;
}

void printer_put(std::uint8_t byte) {
    const char ch = static_cast<char>(byte);
    present_before_blocking_call();
    host().printer().write(std::string_view(&ch, 1));
}

void printer_print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = format_text(format, args);
    va_end(args);
    if (!text.empty()) {
        present_before_blocking_call();
        host().printer().write(text);
    }
}

bool printer_end_job() {
    present_before_blocking_call();
    return host().printer().end_job();
}

}  // namespace pc
