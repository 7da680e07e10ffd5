// Switching the terminal's pen (SGR) from one PC attribute to another, sending only what
// changes: blink (SGR 5/25, attribute bit 7), foreground (bits 0-3), background (bits 4-6).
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
};

class SgrTable {
  public:
    explicit SgrTable(ColorMode mode);
    ColorMode mode() const { return mode_; }

    // Appends what makes `pen` draw `attr`, and updates `pen`.
    void switch_pen(Pen& pen, std::uint8_t attr, OutputBuffer& out) const;
    // Appends SGR 0 (as "ESC [ m") unless the pen is plain already.
    void reset_pen(Pen& pen, OutputBuffer& out) const;

  private:
    ColorMode mode_;
    std::array<std::string, 16> foreground_;  // SGR parameters, e.g. "38;5;231"
    std::array<std::string, 8> background_;
};

}  // namespace pc::vt
