#include "screenpack/pen.h"

#include <vector>

#include "platform/vt/colours.h"
#include "screenpack/colour_mapper.h"

namespace screenpack {
namespace {

constexpr int EXTENDED_FOREGROUND = 38;
constexpr int EXTENDED_BACKGROUND = 48;
constexpr int INDEXED = 5;
constexpr int DIRECT = 2;
constexpr int BRIGHT = 8;
constexpr int BLINK_BIT = 0x80;

// ANSI colour order (red bit 0) to the PC's (blue bit 0).
int pc_colour(int ansi) {
    return pc::vt::ansi_index(ansi);
}

std::uint8_t channel(int value) {
    return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

}  // namespace

void Pen::reset() {
    const bool used_bright_background = used_bright_background_;
    *this = Pen{};
    used_bright_background_ = used_bright_background;
}

void Pen::select_graphic_rendition(const Parameters& params, PenNotes& notes) {
    if (params.empty()) {
        reset();
        return;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int code = params[i].front();
        if (code == EXTENDED_FOREGROUND || code == EXTENDED_BACKGROUND) {
            extended_colour(params, i, notes);
        } else if (code == 2 || code == 3 || code == 4 || code == 9) {
            notes.typographic = notes.typographic < 0 ? code : notes.typographic;
        } else if (!apply(code)) {
            notes.unknown = notes.unknown < 0 ? code : notes.unknown;
        }
    }
}

void Pen::extended_colour(const Parameters& params, std::size_t& i, PenNotes& notes) {
    const bool foreground = params[i].front() == EXTENDED_FOREGROUND;
    // The colour's numbers: joined by ':' to the code, or the parameters that follow it.
    std::vector<int> numbers(params[i].begin() + 1, params[i].end());
    const bool joined = !numbers.empty();
    if (!joined) {
        const int kind = i + 1 < params.size() ? params[i + 1].front() : -1;
        const std::size_t count = kind == INDEXED ? 2 : kind == DIRECT ? 4 : 1;
        for (std::size_t k = 1; k <= count && i + k < params.size(); ++k) {
            numbers.push_back(params[i + k].front());
        }
        i += std::min(count, params.size() - 1 - i);
    }
    PcColour colour;
    if (numbers.size() == 2 && numbers[0] == INDEXED && numbers[1] <= 255) {
        colour = xterm_colour(numbers[1]);
    } else if (numbers.size() >= 4 && numbers[0] == DIRECT) {
        // With ':' a colour space may stand before the three channels.
        const std::size_t red = numbers.size() >= 5 && joined ? 2 : 1;
        colour = nearest_pc_colour(channel(numbers[red]), channel(numbers[red + 1]),
                                   channel(numbers[red + 2]));
    } else {
        notes.unknown = notes.unknown < 0 ? params[i].front() : notes.unknown;
        return;
    }
    notes.mapped = notes.mapped || !colour.exact;
    foreground ? set_foreground(colour.colour, colour.exact)
               : set_background(colour.colour, colour.exact);
}

void Pen::pablo_colour(int which, int red, int green, int blue, PenNotes& notes) {
    const PcColour colour = nearest_pc_colour(channel(red), channel(green), channel(blue));
    if (which == 0) {
        set_background(colour.colour, colour.exact);
    } else if (which == 1) {
        set_foreground(colour.colour, colour.exact);
    } else {
        notes.unknown = notes.unknown < 0 ? which : notes.unknown;
        return;
    }
    notes.mapped = notes.mapped || !colour.exact;
}

void Pen::set_colours(int fg, int bg, bool blink) {
    reset();
    set_foreground(fg, true);
    set_background(bg, true);
    blink_ = blink;
}

void Pen::set_foreground(int colour, bool exact) {
    fg_ = colour & 7;
    bright_fg_ = (colour & BRIGHT) != 0;
    fg_inexact_ = !exact;
}

void Pen::set_background(int colour, bool exact) {
    bg_ = colour & 7;
    bright_bg_ = (colour & BRIGHT) != 0;
    used_bright_background_ = used_bright_background_ || bright_bg_;
    bg_inexact_ = !exact;
}

bool Pen::apply(int code) {
    if (code == 0) {
        reset();
    } else if (code == 1 || code == 22) {
        bold_ = code == 1;
    } else if (code == 5 || code == 25) {
        blink_ = code == 5;
    } else if (code == 7 || code == 27) {
        reverse_ = code == 7;
    } else if (code == 8 || code == 28) {
        conceal_ = code == 8;
    } else if (code >= 30 && code <= 37) {
        set_foreground(pc_colour(code - 30), true);
    } else if (code == 39) {
        set_foreground(7, true);
    } else if (code >= 90 && code <= 97) {
        set_foreground(pc_colour(code - 90) | BRIGHT, true);
    } else if (code >= 40 && code <= 47) {
        set_background(pc_colour(code - 40), true);
    } else if (code == 49) {
        set_background(0, true);
    } else if (code >= 100 && code <= 107) {
        set_background(pc_colour(code - 100) | BRIGHT, true);
    } else {
        return false;
    }
    return true;
}

std::uint8_t Pen::attribute() const {
    int fg = fg_ | (bold_ || bright_fg_ ? BRIGHT : 0);
    int bg = bg_;
    if (reverse_) {
        // As the field's renderer reverses: the background takes the foreground's colour,
        // the foreground the background's, keeping the foreground's intensity.
        const int old_fg = fg;
        fg = bg | (old_fg & BRIGHT);
        bg = old_fg & 7;
    }
    if (conceal_) {
        fg = bg;
    }
    const bool bit7 = blink_ || bright_bg_;
    return static_cast<std::uint8_t>(fg | bg << 4 | (bit7 ? BLINK_BIT : 0));
}

}  // namespace screenpack
