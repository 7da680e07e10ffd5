// What the terminal can do, from its description (terminfo, as ncurses loaded it), the
// environment and the locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/escape_keys.h"
#include "platform/terminal/frame_writer.h"

namespace pc::terminal {

struct TerminalCaps {
    WriterOptions writer;
    bool utf8 = true;        // the locale's characters are UTF-8
    bool mouse = false;      // the terminal reports the mouse (xterm modes 1003 and 1006)
    bool alt_screen = true;  // it has an alternate screen
    std::string enter_alt_screen;
    std::string leave_alt_screen;
    std::vector<KeyString> key_strings;  // its own key strings the decoder does not know
};

// After the terminal was set up (Tty::open). Calls setlocale(LC_CTYPE, "").
TerminalCaps read_terminal_caps(std::string_view term);

// Whether a terminal of type `term` reports mouse motion: its description has xterm's mouse
// (XM), or it is of a family that has it. A bare kmous is not enough: the Linux console has
// one for clicks only.
bool reports_mouse(std::string_view term, bool has_xterm_mouse);
// Whether DECSCUSR sets the cursor's shape there (its description has Ss, or by family).
bool sets_cursor_shape(std::string_view term, bool has_ss_capability);

}  // namespace pc::terminal
