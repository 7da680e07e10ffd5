#include "platform/windows/console_cells.h"

namespace pc::windows {

ConsoleCell console_cell(Cell cell, const CodePage& page, bool bright_backgrounds,
                         bool blink_shown) {
    ConsoleCell out;
    const bool bit7 = (cell.attr & PC_ATTR_BIT7) != 0;
    out.attributes = static_cast<std::uint16_t>(bright_backgrounds ? cell.attr : cell.attr & 0x7F);
    const bool hidden = bit7 && !bright_backgrounds && !blink_shown;
    // Every page's glyphs are in the BMP: one UTF-16 unit.
    out.character = hidden ? u' ' : static_cast<char16_t>(page.glyph(cell.ch));
    return out;
}

}  // namespace pc::windows
