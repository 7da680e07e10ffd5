// The two full-screen pictures built into the program, packed at build time by
// tools/screenpack from content/menu_screen.ans and content/exit_screen.ans. Expand one with
// unpack_screen(menu_screen, screen_target, menu_screen_length).
#pragma once

#include <cstdint>

namespace qordox {

// The picture behind the main menu: logo, title, question, both items, the Esc line.
extern const std::uint8_t menu_screen[];
extern const std::uint16_t menu_screen_length;

// The maker's picture shown on leaving: logo and tags, name, the framed list of boards.
extern const std::uint8_t exit_screen[];
extern const std::uint16_t exit_screen_length;

}  // namespace qordox
