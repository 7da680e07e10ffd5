// Packed screen images: a compact byte code for 80x25 colour text, expanded straight into
// video memory. An image is a plain byte string with no header and no terminator; its
// length travels beside it. Each byte:
//    0..15   foreground: the attribute's bits 0-3 become the value
//   16..23   background: bits 4-6 become value - 16
//   24       new line: the line start moves one row (80 cells) on, output continues there
//   25 n     n + 1 blanks in the current attribute
//   26 n c   n + 1 copies of character c in the current attribute
//   27       blink: bit 7 of the attribute is toggled
//   28..31   no effect
//   32..255  this character in the current attribute, one cell
#pragma once

#include <cstdint>

#include "screen/text_screen.h"

namespace qordox {

using PackedScreen = const std::uint8_t*;

// Byte codes of the format.
inline constexpr std::uint8_t PACK_BACKGROUND = 16;
inline constexpr std::uint8_t PACK_NEW_LINE = 24;
inline constexpr std::uint8_t PACK_BLANKS = 25;
inline constexpr std::uint8_t PACK_RUN = 26;
inline constexpr std::uint8_t PACK_BLINK = 27;
inline constexpr std::uint8_t PACK_FIRST_CHAR = 32;

// Expands `length` bytes of `data` from `target` on, the attribute starting at 0 (black on
// black). Nothing is clipped to the page: cells follow the linear grid. A run code whose
// count or character would lie beyond `length` ends the expansion; no byte past `length` is
// read, and cells outside video memory are dropped.
void unpack_screen(PackedScreen data, VideoAddress target, std::uint16_t length);

}  // namespace qordox
