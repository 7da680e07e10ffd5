// Printer 0 of the emulated PC: the BIOS printer service (interrupt 17h) and the standard
// printer device, written raw.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

inline constexpr std::uint8_t PRINTER_TIMEOUT = 0x01;
inline constexpr std::uint8_t PRINTER_IO_ERROR = 0x08;
inline constexpr std::uint8_t PRINTER_SELECTED = 0x10;
inline constexpr std::uint8_t PRINTER_OUT_OF_PAPER = 0x20;
inline constexpr std::uint8_t PRINTER_ACKNOWLEDGE = 0x40;
inline constexpr std::uint8_t PRINTER_NOT_BUSY = 0x80;

// Function 2: read the status of printer `port`.
std::uint8_t printer_status(std::uint16_t port);
// Function 1: initialise printer `port`; returns the status after it.
std::uint8_t printer_initialise(std::uint16_t port);

// The standard printer stream: bytes reach the device unchanged.
void printer_put(std::uint8_t byte);
void printer_print(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Ends the job that the bytes since the last call form; false when the spooler did not take
// it whole.
bool printer_end_job();

}  // namespace pc
