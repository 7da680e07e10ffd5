// Printer 0 of the terminal host: the default destination of the system spooler, through
// CupsPrinter. `make_printer` is the one place that chooses.
#pragma once

#include <memory>

#include "platform/printer_device.h"

namespace pc::terminal {

// The printer the terminal host uses.
std::unique_ptr<PrinterDevice> make_printer();

}  // namespace pc::terminal
