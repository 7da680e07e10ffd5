// The colour text segment of the emulated PC (B800h): 32 KiB of character/attribute pairs.
// The visible page starts at byte 0, the second text page at byte 4096. Every access goes
// through the accessors below, which drop writes and read blanks outside the segment, so no
// offset whatever can touch memory beyond it.
#pragma once

#include <cstdint>
#include <span>

#include "platform/vga_palette.h"

namespace pc {

struct Cell {
    std::uint8_t ch = 0;
    std::uint8_t attr = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr std::int32_t VIDEO_SEGMENT_BYTES = 32768;
inline constexpr std::int32_t VIDEO_SEGMENT_CELLS = VIDEO_SEGMENT_BYTES / 2;
inline constexpr std::int32_t PAGE_COLS = 80;
inline constexpr std::int32_t PAGE_ROWS = 25;
inline constexpr std::int32_t PAGE_CELLS = PAGE_COLS * PAGE_ROWS;
inline constexpr std::int32_t VISIBLE_PAGE_OFFSET = 0;    // bytes
inline constexpr std::int32_t SECOND_PAGE_OFFSET = 4096;  // bytes

// A blank as read from outside the segment.
inline constexpr Cell BLANK_CELL{0x20, 0x07};

// `cell` counts cells (two bytes each) from the start of the segment.
Cell video_cell(std::int32_t cell);
void video_put(std::int32_t cell, Cell value);
void video_put_char(std::int32_t cell, std::uint8_t ch);
void video_put_attr(std::int32_t cell, std::uint8_t attr);
// Copies `count` cells from `from` on to `to` on as if through a temporary (the two may
// overlap), reading and writing each cell as video_cell and video_put do.
void video_copy(std::int32_t to, std::int32_t from, std::int32_t count);

// The visible page as the hosts present it: 2000 cells, row after row.
std::span<const Cell, PAGE_CELLS> visible_page();

// The VGA card's blink switch, for the whole screen: attribute bit 7 makes the character blink
// (the power-on state), or, with bright backgrounds on, selects the light half of the
// background colours (8-15) and nothing blinks. Setting another state counts as a change of
// the visible page.
void set_bright_backgrounds(bool on);
bool bright_backgrounds();

// The VGA card's 16 palette entries, for the whole screen: the colours that attribute nibbles
// stand for, VGA_PALETTE at power-on. Setting other colours counts as a change of the visible
// page.
void set_screen_palette(const Palette& colours);
const Palette& screen_palette();

// The glyphs of the character generator, for the whole screen: 256 glyphs of 8x16 pixels, one
// byte a row, bit 7 the leftmost pixel (SCREEN_FONT_BYTES bytes, kept by the caller for as long
// as it is set), or null for the code page's own glyphs (the power-on state). Only hosts that
// draw glyphs of their own show it. Setting another font counts as a change of the visible
// page.
inline constexpr std::size_t SCREEN_FONT_BYTES = 4096;
void set_screen_font(const std::uint8_t* glyphs);
const std::uint8_t* screen_font();

// Fills the visible page with light grey blanks and zeroes the rest of the segment, and turns
// bright backgrounds off, the palette back to the VGA's and the font to the code page's, as
// after power-on. Used by the hosts at
// start.
void video_reset();

// Change tracking for the hosts: a counter that every write to the visible page advances, so
// that presenting an unchanged page costs nothing.
std::uint64_t visible_page_generation();

// Called after every write to the visible page; none until set. Power-on sets the PC's
// presenting (platform/presenting.h), so that tools using video memory alone need no host.
void set_visible_page_listener(void (*listener)());

}  // namespace pc
