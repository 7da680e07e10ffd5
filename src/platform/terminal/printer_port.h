// Printer 0 of the terminal host, for now: a port with no printer behind it. Every status reads
// "not ready" (time-out and I/O error), bytes are dropped, and no job is taken. Printing
// through the spooler replaces it: `make_printer` is the one place that chooses.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/printer_device.h"

namespace pc::terminal {

class DisconnectedPrinter final : public PrinterDevice {
  public:
    std::uint8_t status() override;
    std::uint8_t initialise() override;
    void write(std::string_view bytes) override;
    bool end_job() override;
};

// The printer the terminal host uses.
std::unique_ptr<PrinterDevice> make_printer();

}  // namespace pc::terminal
