#include "platform/terminal/cups_module.h"

#include <string_view>

#include "platform/terminal/cups_printer.h"

struct QxCupsPrinter {
    pc::terminal::CupsPrinter printer;
};

extern "C" {

QxCupsPrinter* qx_cups_open() {
    return new QxCupsPrinter;
}

void qx_cups_close(QxCupsPrinter* printer) {
    delete printer;
}

std::uint8_t qx_cups_status(QxCupsPrinter* printer) {
    return printer->printer.status();
}

std::uint8_t qx_cups_initialise(QxCupsPrinter* printer) {
    return printer->printer.initialise();
}

void qx_cups_write(QxCupsPrinter* printer, const char* bytes, std::size_t length) {
    printer->printer.write(std::string_view(bytes, length));
}

int qx_cups_end_job(QxCupsPrinter* printer) {
    return printer->printer.end_job() ? 1 : 0;
}
}
