#include "platform/vt/sgr.h"

namespace pc::vt {
namespace {

std::string colour_parameters(ColorMode mode, int colour, bool background) {
    switch (mode) {
        case ColorMode::truecolor: {
            const Rgb& c = VGA_PALETTE[colour];
            return std::string(background ? "48;2;" : "38;2;") + std::to_string(c.red) + ";" +
                   std::to_string(c.green) + ";" + std::to_string(c.blue);
        }
        case ColorMode::indexed256:
            return std::string(background ? "48;5;" : "38;5;") +
                   std::to_string(XTERM_256_INDEX[colour]);
        case ColorMode::ansi16:
            break;
    }
    const int ansi = ansi_index(colour);
    const int base = background ? (ansi >= 8 ? 100 : 40) : (ansi >= 8 ? 90 : 30);
    return std::to_string(base + (ansi & 7));
}

constexpr std::uint8_t BLINK = 0x80;

int foreground_of(std::uint8_t attr) {
    return attr & 0x0F;
}
int background_of(std::uint8_t attr) {
    return (attr >> 4) & 0x07;
}

}  // namespace

SgrTable::SgrTable(ColorMode mode) : mode_(mode) {
    for (int c = 0; c < 16; ++c) {
        foreground_[c] = colour_parameters(mode, c, false);
    }
    for (int c = 0; c < 8; ++c) {
        background_[c] = colour_parameters(mode, c, true);
    }
}

void SgrTable::switch_pen(Pen& pen, std::uint8_t attr, OutputBuffer& out) const {
    if (pen.state == Pen::State::attr && pen.attr == attr) {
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
    const bool blink = (attr & BLINK) != 0;
    const bool was_blink = known ? (pen.attr & BLINK) != 0 : false;
    if (blink != was_blink) {
        parameter(blink ? "5" : "25");
    }
    if (!known || foreground_of(pen.attr) != foreground_of(attr)) {
        parameter(foreground_[foreground_of(attr)]);
    }
    if (!known || background_of(pen.attr) != background_of(attr)) {
        parameter(background_[background_of(attr)]);
    }
    out.push('m');
    pen.state = Pen::State::attr;
    pen.attr = attr;
}

void SgrTable::reset_pen(Pen& pen, OutputBuffer& out) const {
    if (pen.state != Pen::State::plain) {
        out.append("\x1b[m");
        pen.state = Pen::State::plain;
    }
}

}  // namespace pc::vt
