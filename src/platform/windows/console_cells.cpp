#include "platform/windows/console_cells.h"

#include "platform/cp437.h"

namespace pc::windows {

ConsoleCell console_cell(Cell cell, bool bright_backgrounds, bool blink_shown) {
    ConsoleCell out;
    const bool bit7 = (cell.attr & PC_ATTR_BIT7) != 0;
    out.attributes = static_cast<std::uint16_t>(bright_backgrounds ? cell.attr : cell.attr & 0x7F);
    const bool hidden = bit7 && !bright_backgrounds && !blink_shown;
    // Every code page 437 glyph is in the BMP: one UTF-16 unit.
    out.character = hidden ? u' ' : static_cast<char16_t>(cp437_to_unicode(cell.ch));
    return out;
}

}  // namespace pc::windows
