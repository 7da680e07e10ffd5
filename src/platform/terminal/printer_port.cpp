#include "platform/terminal/printer_port.h"

#include "platform/terminal/cups_printer.h"

namespace pc::terminal {

std::unique_ptr<PrinterDevice> make_printer() {
    return std::make_unique<CupsPrinter>();
}

}  // namespace pc::terminal
