#include "platform/terminal/printer_port.h"

#include "platform/printer.h"

namespace pc::terminal {

std::uint8_t DisconnectedPrinter::status() {
    return PRINTER_TIMEOUT | PRINTER_IO_ERROR;
}

std::uint8_t DisconnectedPrinter::initialise() {
    return status();
}

void DisconnectedPrinter::write(std::string_view) {}

bool DisconnectedPrinter::end_job() {
    return false;
}

std::unique_ptr<PrinterDevice> make_printer() {
    return std::make_unique<DisconnectedPrinter>();
}

}  // namespace pc::terminal
