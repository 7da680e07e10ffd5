#include "platform/vt/colours.h"

namespace pc::vt {

ColorMode choose_color_mode(std::string_view colorterm, int terminfo_colors) {
    if (colorterm == "truecolor" || colorterm == "24bit") {
        return ColorMode::truecolor;
    }
    return terminfo_colors >= 256 ? ColorMode::indexed256 : ColorMode::ansi16;
}

}  // namespace pc::vt
