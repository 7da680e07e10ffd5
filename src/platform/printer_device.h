// A printer 0 as a host sees it: the answers of the BIOS printer service and the raw stream of
// one job at a time. A host hands its printer calls to one of these (the terminal host to the
// system spooler; tests to a capture or to the spooler).
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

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
