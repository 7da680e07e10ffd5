// The built-in reader's own menu and exit screens and farewell, as the build made them: a
// template still showing one of them wears its maker's name, and qordox-make draws a neutral
// screen in its place (neutral_screens.h).
#pragma once

#include <string_view>

namespace qordox_make {

// The packed screens, as a content block holds them.
std::string_view built_in_menu();
std::string_view built_in_exit();
// The farewell markup as the build was given it (UTF-8).
std::string_view built_in_farewell();

}  // namespace qordox_make
