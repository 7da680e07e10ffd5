// Printer 0 of the terminal host: the default destination of the system spooler (CUPS), as
// libcups finds it (LPDEST, then PRINTER, then the user's and the server's default).
//
// The status request reads the destination's state into BIOS status bits: no scheduler or no
// destination is a time-out with an I/O error (the printer is not there); a stopped printer,
// or one that does not accept jobs, is an I/O error; a printer at work is busy. The bytes of
// a job go to the spooler as one raw job, created at the first byte and written piece by
// piece on a connection of its own; end_job finishes it. Every exchange with the scheduler is
// on a connection of our own that gives up after a few seconds, so a scheduler that does not
// answer reads as not there. Nothing is run through a shell, and libcups never asks for a
// password on the terminal.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/printer_device.h"
#include "platform/terminal/cups_library.h"

namespace pc::terminal {

class CupsPrinter final : public PrinterDevice {
  public:
    // Prints through `cups`, which must outlive the printer.
    explicit CupsPrinter(const CupsFunctions& cups);
    // Cancels a job that was begun and not ended.
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    std::uint8_t status() override;
    // Drops any unfinished job, then reports the status afresh.
    std::uint8_t initialise() override;
    void write(std::string_view bytes) override;
    // True when the spooler took the whole job (or no byte was sent since the last end) and
    // the printer is still there and not stopped; otherwise the job is cancelled.
    bool end_job() override;

  private:
    struct Job;
    void begin_job();
    void cancel_job();
    const CupsFunctions& cups_;
    std::unique_ptr<Job> job_;
};

}  // namespace pc::terminal
