// The colours and attributes that ANSI art's SGR codes set, as one PC attribute for the cells
// drawn next. Understood: 0, 1, 5, 7 (reverse), 8 (conceal: the foreground takes the
// background's colour), 22, 25, 27, 28, 30-37, 39, 40-47, 49, 90-97, 100-107 (bright
// backgrounds), and 256-colour and 24-bit colours (38 and 48, with ';' or ':'), mapped to the
// nearest of the 16. SGR 2, 3, 4 and 9 (dim, italic, underline, strike-through) have no form
// on a VGA colour screen and change nothing.
#pragma once

#include <cstdint>

#include "screenpack/control_sequence.h"

namespace screenpack {

// What a sequence held that the pen took in its own way.
struct PenNotes {
    int typographic = -1;  // the first of SGR 2, 3, 4 or 9, else -1
    int unknown = -1;      // the first code the pen does not know, else -1
    bool mapped = false;   // a colour was mapped to one it is not exactly
};

class Pen {
  public:
    void select_graphic_rendition(const Parameters& params, PenNotes& notes);
    // A PC attribute's colours outright (PCBoard's @X, Avatar's ^V^A): `fg` and `bg` 0-15, a
    // bright background making the screen use bright backgrounds. The rest starts over.
    void set_colours(int fg, int bg, bool blink);
    void set_blink(bool blink) { blink_ = blink; }
    // PabloDraw's ESC [ which ; R ; G ; B t: 0 sets the background, 1 the foreground.
    void pablo_colour(int which, int red, int green, int blue, PenNotes& notes);

    // Bit 7 is blink, or a bright background on a screen that shows them.
    std::uint8_t attribute() const;
    // Cells drawn now get a colour the art did not exactly ask for.
    bool inexact() const { return fg_inexact_ || bg_inexact_; }
    // A bright background was chosen (SGR 100-107 or a mapped colour) since the start.
    bool used_bright_background() const { return used_bright_background_; }

  private:
    void reset();
    // Takes the colour codes of 38 or 48 from `params` at `i` on; moves `i` past them.
    void extended_colour(const Parameters& params, std::size_t& i, PenNotes& notes);
    void set_foreground(int colour, bool exact);
    void set_background(int colour, bool exact);
    bool apply(int code);

    int fg_ = 7;  // 0-7, the PC's order
    int bg_ = 0;
    bool bold_ = false;
    bool bright_fg_ = false;  // 90-97, or a mapped bright colour
    bool bright_bg_ = false;  // 100-107, or a mapped bright colour
    bool blink_ = false;
    bool reverse_ = false;
    bool conceal_ = false;
    bool fg_inexact_ = false;
    bool bg_inexact_ = false;
    bool used_bright_background_ = false;
};

}  // namespace screenpack
