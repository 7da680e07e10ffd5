#include "platform/terminal/printer_port.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/printer.h"
#include "platform/terminal/cups_module.h"

namespace pc::terminal {
namespace {

// Status bits when there is no printer at all, as CupsPrinter reports a missing scheduler.
constexpr std::uint8_t ABSENT = PRINTER_TIMEOUT | PRINTER_IO_ERROR;

// The module's file: beside the program's own.
std::string module_path() {
    char exe[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) {
        return QX_CUPS_MODULE;
    }
    std::string path(exe, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + QX_CUPS_MODULE;
}

template <typename Function>
bool look_up(void* module, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(dlsym(module, name));
    return function != nullptr;
}

class CupsModulePrinter final : public PrinterDevice {
  public:
    ~CupsModulePrinter() override {
        if (printer_ != nullptr) {
            close_(printer_);
        }
    }

    std::uint8_t status() override { return load() ? status_(printer_) : ABSENT; }
    std::uint8_t initialise() override {
        unsent_ = false;
        return load() ? initialise_(printer_) : ABSENT;
    }
    void write(std::string_view bytes) override {
        if (load()) {
            write_(printer_, bytes.data(), bytes.size());
        } else {
            unsent_ = unsent_ || !bytes.empty();
        }
    }
    bool end_job() override {
        if (load()) {
            return end_job_(printer_) != 0;
        }
        const bool taken = !unsent_;
        unsent_ = false;
        return taken;
    }

  private:
    // Loads the module once; false when it is not there.
    bool load() {
        if (tried_) {
            return printer_ != nullptr;
        }
        tried_ = true;
        void* module = dlopen(module_path().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            return false;
        }
        QxCupsPrinter* (*open)() = nullptr;
        if (!look_up(module, "qx_cups_open", open) || !look_up(module, "qx_cups_close", close_) ||
            !look_up(module, "qx_cups_status", status_) ||
            !look_up(module, "qx_cups_initialise", initialise_) ||
            !look_up(module, "qx_cups_write", write_) ||
            !look_up(module, "qx_cups_end_job", end_job_)) {
            dlclose(module);
            return false;
        }
        printer_ = open();
        return printer_ != nullptr;
    }

    bool tried_ = false;
    bool unsent_ = false;  // bytes written while there is no module, since the last end
    QxCupsPrinter* printer_ = nullptr;
    void (*close_)(QxCupsPrinter*) = nullptr;
    std::uint8_t (*status_)(QxCupsPrinter*) = nullptr;
    std::uint8_t (*initialise_)(QxCupsPrinter*) = nullptr;
    void (*write_)(QxCupsPrinter*, const char*, std::size_t) = nullptr;
    int (*end_job_)(QxCupsPrinter*) = nullptr;
};

}  // namespace

std::unique_ptr<PrinterDevice> make_printer() {
    return std::make_unique<CupsModulePrinter>();
}

}  // namespace pc::terminal
