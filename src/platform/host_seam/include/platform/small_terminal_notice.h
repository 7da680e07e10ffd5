// What a host shows on the row below what fits of the screen when its window is smaller than
// 80x25: the terminal host (through the VT codec's frame writer) and the Windows host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// " NAME needs a terminal of at least 80x25 ", NAME the program's name with anything but
// printable ASCII shown as '?' (it goes to the terminal as it is).
std::string small_terminal_notice(std::string_view program_name);

// White on red.
inline constexpr std::uint8_t SMALL_TERMINAL_NOTICE_ATTR = 0x4F;

}  // namespace pc
