// Printer 0 of the terminal host: the default destination of the system spooler, through
// CupsPrinter. `make_printer` is the one place that chooses.
//
// CupsPrinter lives in a module beside the program (qordox_cups.so, cups_module.h), loaded at
// the first printer call: libcups and what it brings are then in memory only once somebody
// prints. A module that cannot be loaded reads as a printer that is not there (time-out and
// I/O error), and a job sent to it is not taken.
#pragma once

#include <memory>

#include "platform/printer_device.h"

namespace pc::terminal {

// The printer the terminal host uses.
std::unique_ptr<PrinterDevice> make_printer();

}  // namespace pc::terminal
