// The hosts' start-up check of the program's content, before anything of the machine is taken.
#pragma once

namespace pc::posix {

// The exit status of a program whose content is damaged.
inline constexpr int CONTENT_DAMAGE_STATUS = 1;

// Asks the program whether its content holds (qordox::content_damage). When it does not,
// writes "NAME: content damaged (REASON); make it again with qordox-make" on standard error
// (NAME the program's name, program_name.h) and returns true: the caller ends with
// CONTENT_DAMAGE_STATUS.
bool refuse_damaged_content();

}  // namespace pc::posix
