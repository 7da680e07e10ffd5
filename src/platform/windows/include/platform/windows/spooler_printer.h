// Printer 0 of the Windows host: the user's default printer, through the Windows spooler.
//
// The status request reads the printer's state into BIOS status bits: no default printer, or
// one that cannot be opened, is a time-out with an I/O error (the printer is not there); a
// paused, offline or failed printer, or one set to work offline, is an I/O error; a printer at
// work is busy. The bytes of a job go to the spooler as one RAW job (its bytes reach the
// printer unchanged), begun at the first byte and written piece by piece; end_job finishes it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer_device.h"

namespace pc::windows {

// The user's default printer's name, or nothing when there is none.
std::optional<std::wstring> default_printer();

class SpoolerPrinter final : public PrinterDevice {
  public:
    SpoolerPrinter();
    // Cancels a job that was begun and not ended.
    ~SpoolerPrinter() override;
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

    std::uint8_t status() override;
    // Drops any unfinished job, then reports the status afresh.
    std::uint8_t initialise() override;
    void write(std::string_view bytes) override;
    // True when the spooler took the whole job (or no byte was sent since the last end) and
    // the printer still takes jobs; otherwise the job is cancelled.
    bool end_job() override;

  private:
    struct Job;
    void begin_job();
    void cancel_job();
    std::unique_ptr<Job> job_;
};

}  // namespace pc::windows
