// The name the program was started under, for its messages: its file's name without ".exe"
// (a reader made by qordox-make may have any name), "qordox" when none can be had.
#pragma once

#include <string>

namespace pc::windows {

std::string program_name();

}  // namespace pc::windows
