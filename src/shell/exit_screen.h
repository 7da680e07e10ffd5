// The exit sequence: the exit picture until a key, then the thanks line on a cleared screen.
#pragma once

namespace qordox {

// The farewell, markup for Window::put_markup on screen_window: 34 characters on black.
inline constexpr const char* THANKS_LINE = "|14Thanks for choosing |12Q|15O|09R|07/|11Moonwater!";

// Shows the exit screen, waits for one key byte, shows the normal cursor and leaves the thanks
// line alone on row 1 of a light grey on black screen; sets the mouse speed back to 50 when a
// mouse is present.
void show_exit_screen();

}  // namespace qordox
