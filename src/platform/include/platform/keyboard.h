// The BIOS keyboard buffer of the emulated PC. An ordinary key is one byte (its code page 437
// code); an extended key is the byte 0 followed by its scan code.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

// Waits until a key byte is available and returns it, without echo.
std::uint8_t read_key_byte();
// Non-zero when a key byte is waiting; consumes nothing and never blocks.
bool key_waiting();

// --- For the hosts ---
void push_key_bytes(std::string_view bytes);
void push_extended_key(std::uint8_t scan_code);
bool keyboard_empty();
void keyboard_reset();

}  // namespace pc
