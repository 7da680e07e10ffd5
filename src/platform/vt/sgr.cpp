#include "platform/vt/sgr.h"

namespace pc::vt {
namespace {

std::string colour_parameters(ColourMode mode, const Palette& palette, int colour,
                              bool background) {
    const Rgb& c = palette[colour];
    switch (mode) {
        case ColourMode::truecolor:
            return std::string(background ? "48;2;" : "38;2;") + std::to_string(c.red) + ";" +
                   std::to_string(c.green) + ";" + std::to_string(c.blue);
        case ColourMode::indexed256:
            return std::string(background ? "48;5;" : "38;5;") +
                   std::to_string(c == VGA_PALETTE[colour] ? XTERM_256_INDEX[colour]
                                                           : nearest_xterm_256(c));
        case ColourMode::ansi16:
            break;
    }
    const int ansi = ansi_index(c == VGA_PALETTE[colour] ? colour : nearest_vga_colour(c));
    const int base = background ? (ansi >= 8 ? 100 : 40) : (ansi >= 8 ? 90 : 30);
    return std::to_string(base + (ansi & 7));
}

// What an attribute looks like on a screen of blink or of bright backgrounds.
struct Look {
    bool blink;
    int foreground;
    int background;
};

Look look_of(std::uint8_t attr, bool bright_backgrounds) {
    return Look{blinks(attr, bright_backgrounds), attr & 0x0F,
                (attr >> 4) & (bright_backgrounds ? 0x0F : 0x07)};
}

}  // namespace

SgrTable::SgrTable(ColourMode mode, const Palette& palette) : mode_(mode) {
    set_palette(palette);
}

void SgrTable::set_palette(const Palette& palette) {
    for (int c = 0; c < 16; ++c) {
        foreground_[c] = colour_parameters(mode_, palette, c, false);
        background_[c] = colour_parameters(mode_, palette, c, true);
    }
}

void SgrTable::switch_pen(Pen& pen, std::uint8_t attr, bool bright_backgrounds,
                          OutputBuffer& out) const {
    if (pen.state == Pen::State::attr && pen.attr == attr &&
        pen.bright_backgrounds == bright_backgrounds) {
        return;
    }
    out.append("\x1b[");
    bool first = true;
    const auto parameter = [&](std::string_view text) {
        if (!first) {
            out.push(';');
        }
        out.append(text);
        first = false;
    };
    const bool known = pen.state == Pen::State::attr;
    if (pen.state == Pen::State::unknown) {
        parameter("0");
    }
    const Look look = look_of(attr, bright_backgrounds);
    const Look was = known ? look_of(pen.attr, pen.bright_backgrounds) : Look{false, -1, -1};
    if (look.blink != was.blink) {
        parameter(look.blink ? "5" : "25");
    }
    if (look.foreground != was.foreground) {
        parameter(foreground_[look.foreground]);
    }
    if (look.background != was.background) {
        parameter(background_[look.background]);
    }
    out.push('m');
    pen.state = Pen::State::attr;
    pen.attr = attr;
    pen.bright_backgrounds = bright_backgrounds;
}

void SgrTable::reset_pen(Pen& pen, OutputBuffer& out) const {
    if (pen.state != Pen::State::plain) {
        out.append("\x1b[m");
        pen.state = Pen::State::plain;
    }
}

}  // namespace pc::vt
