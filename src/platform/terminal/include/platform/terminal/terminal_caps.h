// What the terminal can do, from its description (terminfo, as ncurses loaded it), the
// environment and the locale.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vt/escape_keys.h"
#include "platform/vt/frame_writer.h"

namespace pc::terminal {

struct TerminalCaps {
    vt::WriterOptions writer;
    bool utf8 = true;        // the locale's characters are UTF-8
    bool mouse = false;      // the terminal reports the mouse (xterm modes 1003 and 1006)
    bool alt_screen = true;  // it has an alternate screen
    std::string enter_alt_screen;
    std::string leave_alt_screen;
    // Keypad-transmit mode on and off (smkx, rmkx): keys then arrive as the key strings say.
    std::string keypad_on;
    std::string keypad_off;
    // The terminal may tell its cursor's shape (DECRQSS): worth asking at start. The shape is
    // changed only once it has told, so that it can be given back exactly.
    bool asks_cursor_shape = false;
    std::vector<vt::KeyString> key_strings;  // its own key strings the decoder does not know
};

// After the terminal was set up (Tty::open). Calls setlocale(LC_CTYPE, "").
TerminalCaps read_terminal_caps(std::string_view term);

// Whether a terminal of type `term` reports mouse motion: its description has xterm's mouse
// (XM), or it is of an xterm-compatible family (xterm, st, rxvt, kitty, alacritty, foot,
// wezterm, VTE, tmux, screen and the like). A bare kmous is not enough: the Linux console has
// one for clicks only.
bool reports_mouse(std::string_view term, bool has_xterm_mouse);

// The terminal emulator that its own environment variables name (VTE_VERSION: "vte",
// KONSOLE_VERSION: "konsole", KITTY_WINDOW_ID: "kitty", ALACRITTY_WINDOW_ID: "alacritty",
// WEZTERM_PANE: "wezterm"), whatever TERM says; "" when none does, or when a multiplexer
// (TMUX, STY) stands between, whose variables then speak of the terminal outside it.
std::string_view emulator_from_environment(const std::function<const char*(const char*)>& get);

// Whether to ask a terminal for its cursor's shape: it sets shapes with DECSCUSR, as the
// emulators known by TERM or by `emulator` do (VTE, konsole, kitty, alacritty, foot, wezterm,
// tmux) and as terminfo's Ss and Se say. Elsewhere (urxvt, the Linux console) the question
// could show on the screen, and the shape is left alone.
bool asks_cursor_shape(std::string_view term, const char* ss, const char* se,
                       std::string_view emulator = {});

// The sequence that sets the shape a terminal told (DECRQSS, as DECSCUSR numbers it).
std::string cursor_shape_sequence(int shape);

// Whether erased and scrolled-in cells take the pen's background: terminfo's bce, unless the
// terminal is kitty (its KITTY_WINDOW_ID is set), which never does, whatever TERM claims
// (TERM=xterm-256color is a common setting there).
bool erases_in_pen_colour(bool has_bce, const char* kitty_window_id);

// Whether the program runs in a window of GNU screen (its STY is set, and no tmux runs inside
// it). Screen 4.x holds a lone Esc back until the next key while mouse reporting is on: it
// waits for the rest of a possible mouse report and has no time limit for it.
bool inside_gnu_screen(const char* sty, const char* tmux);

}  // namespace pc::terminal
