// The section finder for ELF programs (see program_section.h).
#pragma once

#include <string_view>

#include "qordox_make/program_section.h"

namespace qordox_make {

// A little-endian 64-bit ELF file's one section of that name; its target from the machine
// (x86-64 or ARM64 Linux).
SectionPlace find_elf_section(std::string_view file, std::string_view name);

}  // namespace qordox_make
