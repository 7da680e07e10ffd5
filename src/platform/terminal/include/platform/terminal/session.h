// The terminal's two states, and the way between them on every path out of the program. All of
// it is safe in a signal handler: the strings and buffers are made by `prepare`, and only
// write(), tcsetattr() and the allocation-free encoders are used afterwards.
//
// - enter: the raw modes, the alternate screen, keypad-transmit mode, autowrap off, the cursor
//   hidden, mouse reporting on (xterm modes 1003 and 1006) when the terminal has it.
// - suspend: back to how the terminal was found (while stopped). The program's screen is
//   cleared in the terminal's default colours before the alternate screen is left, so that a
//   terminal without one (or GNU screen with altscreen off) is not left painted.
// - leave: suspend, then the last PC screen printed on the normal screen (last_screen.h), in the
//   selected code page's glyphs. Once.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "platform/vt/glyphs.h"
#include "platform/vt/sgr.h"

namespace pc::terminal::session {

struct Setup {
    int fd = -1;
    termios original{};
    termios program{};
    bool mouse = false;
    // Gives the cursor its shape back, once the program changed it (note_cursor_style).
    std::string cursor_style_reset;
    std::string keypad_on;  // smkx and rmkx; empty where the terminal has none
    std::string keypad_off;
    bool alt_screen = true;
    std::string enter_alt_screen;  // empty: the standard ESC [ ? 1049 h
    std::string leave_alt_screen;
    vt::ColourMode colours = vt::ColourMode::ansi16;
    vt::Charset charset = vt::Charset::utf8;
};

// Once, before any handler that uses the functions below is installed.
void prepare(const Setup& setup);

void enter();
void suspend();
void leave();

// Whether the terminal is in the program's state now.
bool entered();

// Whether the cursor has the program's shape now: restoring gives the user's back while it has.
void note_cursor_style(bool program_shape);
// What gives the user's shape back, once the terminal told it (at most 31 bytes; a longer one
// is not taken). Until then, Setup::cursor_style_reset.
void set_cursor_style_reset(std::string_view reset);

// The byte strings, for tests.
std::string enter_string(const Setup& setup);
std::string restore_string(const Setup& setup, bool cursor_style_changed);

}  // namespace pc::terminal::session
