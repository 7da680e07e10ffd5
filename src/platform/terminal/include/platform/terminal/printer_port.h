// Printer 0 of the terminal host: the default destination of the system spooler, through
// CupsPrinter. `make_printer` is the one place that chooses.
//
// libcups is loaded by its soname at the first printer call (cups_library.h): it and what it
// brings are then in memory only once somebody prints. A libcups that cannot be loaded reads
// as a printer that is not there (time-out and I/O error), and a job sent to it is not taken.
#pragma once

#include <memory>

#include "platform/printer_device.h"
#include "platform/terminal/cups_library.h"

namespace pc::terminal {

// The printer the terminal host uses; `soname` names the libcups to load (tests name others).
std::unique_ptr<PrinterDevice> make_printer(const char* soname = CUPS_SONAME);

}  // namespace pc::terminal
