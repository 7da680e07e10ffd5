// A terminal screen as a picture, for looking at by hand: the cells as code page 437 ANSI art
// (.ans, 16 colours with blink, as the PC showed them) and, through ansilove when it is
// installed, as a PNG.
#pragma once

#include <string>

#include "e2e/virtual_terminal.h"

namespace test::e2e {

// The .ans bytes of the screen's first 80 columns.
std::string ans_art(const VirtualTerminal& terminal);

// Writes `path`.ans and, with ansilove, `path`.png; returns the path of the best picture made
// (empty when nothing could be written).
std::string save_picture(const VirtualTerminal& terminal, const std::string& path);

}  // namespace test::e2e
