// The CUPS printer as a module of its own (qordox_cups.so), loaded on the first printer call,
// so that the program does not carry libcups and its libraries while nobody prints. The
// module's plain C entry points, one per PrinterDevice operation on a CupsPrinter.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

struct QxCupsPrinter;

QxCupsPrinter* qx_cups_open();
void qx_cups_close(QxCupsPrinter* printer);
std::uint8_t qx_cups_status(QxCupsPrinter* printer);
std::uint8_t qx_cups_initialise(QxCupsPrinter* printer);
void qx_cups_write(QxCupsPrinter* printer, const char* bytes, std::size_t length);
int qx_cups_end_job(QxCupsPrinter* printer);
}
