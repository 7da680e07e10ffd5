// Switching the terminal's pen (SGR) from one PC attribute to another, sending only what
// changes: blink (SGR 5/25, attribute bit 7), foreground (bits 0-3), background (bits 4-6).
// With the PC's bright backgrounds on, bit 7 is the background's intensity instead (bits 4-7
// make one of 16 background colours) and nothing blinks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/vt/colours.h"
#include "platform/vt/output_buffer.h"

namespace pc::vt {

// What the terminal's pen is known to be.
struct Pen {
    enum class State : std::uint8_t {
        unknown,  // anything: the next switch resets it first
        plain,    // the terminal's default (after SGR 0)
        attr,     // a PC attribute
    };
    State state = State::unknown;
    std::uint8_t attr = 0;
    bool bright_backgrounds = false;  // how `attr` was drawn
};

// Whether `attr` blinks: bit 7, unless bright backgrounds are on.
constexpr bool blinks(std::uint8_t attr, bool bright_backgrounds) {
    return !bright_backgrounds && (attr & 0x80) != 0;
}

class SgrTable {
  public:
    explicit SgrTable(ColourMode mode, const Palette& palette = VGA_PALETTE);
    ColourMode mode() const { return mode_; }
    // The colours the attribute nibbles stand for from now on: exact in 24-bit colour, else
    // the nearest the mode has. A pen drawn before this shows the old colours: make it
    // unknown.
    void set_palette(const Palette& palette);

    // Appends what makes `pen` draw `attr` (bit 7 as the screen's `bright_backgrounds` say),
    // and updates `pen`.
    void switch_pen(Pen& pen, std::uint8_t attr, bool bright_backgrounds, OutputBuffer& out) const;
    // Appends SGR 0 (as "ESC [ m") unless the pen is plain already.
    void reset_pen(Pen& pen, OutputBuffer& out) const;

  private:
    ColourMode mode_;
    std::array<std::string, 16> foreground_;  // SGR parameters, e.g. "38;5;231"
    std::array<std::string, 16> background_;
};

}  // namespace pc::vt
