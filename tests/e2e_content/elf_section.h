// Finds a section of a 64-bit ELF file by its name, through the section headers, as a tool
// that rewrites a program's content block does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace e2e {

struct SectionPlace {
    bool found = false;
    std::size_t offset = 0;  // in the file
    std::size_t size = 0;
    std::uint32_t type = 0;  // SHT_PROGBITS, SHT_NOBITS...
};

// Not found when `file` is no 64-bit ELF file, its headers lie outside it, or no section has
// that name.
SectionPlace find_section(std::string_view file, const std::string& name);

}  // namespace e2e
