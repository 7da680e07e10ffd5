// A printer 0 as a host sees it: the answers of the BIOS printer service and the raw stream of
// one job at a time. A host gives the PC one of these (Host::printer: the terminal host's
// goes to the system spooler; the tests' to a capture or to the spooler).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/printer.h"

namespace pc {

// The status bits a spooler's printer reads as.
// Not there at all: no spooler, or no default printer.
inline constexpr std::uint8_t PRINTER_ABSENT = PRINTER_TIMEOUT | PRINTER_IO_ERROR;
// There but taking no job: stopped, paused, offline, or rejecting jobs.
inline constexpr std::uint8_t PRINTER_OFFLINE = PRINTER_IO_ERROR;
inline constexpr std::uint8_t PRINTER_BUSY = PRINTER_SELECTED;
inline constexpr std::uint8_t PRINTER_READY = PRINTER_SELECTED | PRINTER_NOT_BUSY;

class PrinterDevice {
  public:
    virtual ~PrinterDevice() = default;
    // BIOS status byte (printer.h) of a status request, and of an initialise.
    virtual std::uint8_t status() = 0;
    virtual std::uint8_t initialise() = 0;
    // Bytes of the job under way; the first bytes after a job's end begin a new one.
    virtual void write(std::string_view bytes) = 0;
    // Ends the job; true when the device took all of it (and when there was none).
    virtual bool end_job() = 0;
};

}  // namespace pc
