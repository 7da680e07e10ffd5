// The program's entry point and its start-up check. Each host's entry hands content_damage and
// main to the platform's start-up (pc::run_program, platform/program.h), which asks the one,
// calls the other, and ends the program with its result as the exit status. The program linked
// with the platform defines all three.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qordox {

std::int16_t main();

// Null when the program's content holds; else a short reason ("checksum mismatch"), on which
// the start-up shows one line (on standard error, or in the page) and ends with status 1
// before the host takes the machine. The reason stays valid until the next call.
const char* content_damage();

// Makes the program read its content from `block` (`capacity` bytes, valid for the run) in
// place of the block built into it; a host whose content comes from outside the program's
// file (a web page's) calls this before content_damage. Null goes back to the built-in block.
void use_content_block(const std::uint8_t* block, std::size_t capacity);

}  // namespace qordox
