// The exit sequence: the exit picture until a key, then the thanks line on a cleared screen.
#pragma once

namespace qordox {

// The farewell, markup for Window::put_markup on screen_window: the content block's farewell
// entry, NUL-terminated. The built-in one shows 34 characters on black.
const char* thanks_line();

// Shows the exit screen, waits for one key byte, shows the normal cursor and leaves the thanks
// line alone on row 1 of a light grey on black screen; sets the mouse speed back to 50 when a
// mouse is present.
void show_exit_screen();

}  // namespace qordox
