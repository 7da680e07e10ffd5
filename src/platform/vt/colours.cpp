#include "platform/vt/colours.h"

namespace pc::vt {

ColourMode choose_colour_mode(std::string_view colorterm, int terminfo_colors) {
    if (colorterm == "truecolor" || colorterm == "24bit") {
        return ColourMode::truecolor;
    }
    return terminfo_colors >= 256 ? ColourMode::indexed256 : ColourMode::ansi16;
}

}  // namespace pc::vt
