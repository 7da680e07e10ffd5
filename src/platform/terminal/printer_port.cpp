/*
 * Puts off loading libcups until the first printer call, then passes calls on to a CupsPrinter
 * built over the loaded functions. The methods go through load() first; when it fails, the status
 * is PRINTER_ABSENT and unsent_ remembers that bytes were lost.
 */
#include "platform/terminal/printer_port.h"

#include <optional>

#include "platform/printer.h"
#include "platform/terminal/cups_printer.h"

namespace pc::terminal {
namespace {

class LazyCupsPrinter final : public PrinterDevice {
  public:
    explicit LazyCupsPrinter(const char* soname) : soname_(soname) {}

    std::uint8_t status() override { return load() ? printer_->status() : PRINTER_ABSENT; }
    std::uint8_t initialise() override {
        unsent_ = false;
        return load() ? printer_->initialise() : PRINTER_ABSENT;
    }
    void write(std::string_view bytes) override {
        if (load()) {
            printer_->write(bytes);
        } else {
            unsent_ = unsent_ || !bytes.empty();
        }
    }
    bool end_job() override {
        if (load()) {
            return printer_->end_job();
        }
        // Lost bytes make one end report false; clearing the flag starts the next job afresh.
        const bool taken = !unsent_;
        unsent_ = false;
        return taken;
    }

  private:
    // Loads libcups at the first call; false when it is not usable.
    bool load() {
        // One attempt per object: after a failure tried_ stays set, so later calls do not look for
        // the library again.
        if (!printer_ && !tried_) {
            tried_ = true;
            if (const CupsFunctions* cups = load_cups(soname_).functions; cups != nullptr) {
                printer_.emplace(*cups);
            }
        }
        return printer_.has_value();
    }

    const char* soname_;
    bool tried_ = false;
    bool unsent_ = false;  // bytes written while libcups is missing, since the last end
    std::optional<CupsPrinter> printer_;
};

}  // namespace

std::unique_ptr<PrinterDevice> make_printer(const char* soname) {
    return std::make_unique<LazyCupsPrinter>(soname);
}

}  // namespace pc::terminal
