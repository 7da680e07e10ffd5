// The PC's cells as the Win32 console's: a character (UTF-16) and an attribute word. The
// character is the glyph of the cell's code in the frame's code page, so a box or block code
// that a page shares with 437 shows the very glyph it shows there. The console's attribute
// bits are the PC's: foreground in bits 0-3, background in bits 4-6, and bit 7 is the bright
// background (BACKGROUND_INTENSITY). So a PC attribute carries over as it is, but for bit 7:
// with bright backgrounds it stays; in blink mode the console has no blink, so the host blinks
// the cell itself, drawing it with a blank in the phase where it is off. Pure, so that it is
// tested on any machine.
#pragma once

#include <cstdint>

#include "platform/code_page.h"
#include "platform/video_memory.h"

namespace pc::windows {

struct ConsoleCell {
    char16_t character = u' ';
    std::uint16_t attributes = 0x07;
    friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

inline constexpr std::uint8_t PC_ATTR_BIT7 = 0x80;

// `page`: the code page the cell's character is in; `blink_shown`: whether blinking cells show
// their character now.
ConsoleCell console_cell(Cell cell, const CodePage& page, bool bright_backgrounds,
                         bool blink_shown);

}  // namespace pc::windows
