// Finds a named section in the bytes of an ELF program by its section headers, which `strip`
// keeps: no symbol table is needed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qordox_make {

struct SectionPlace {
    std::size_t offset = 0;  // of the section's first byte in the file
    std::size_t size = 0;
    std::string error;  // empty when found; else what is wrong with the file
    bool ok() const { return error.empty(); }
};

// Accepts a little-endian 64-bit ELF file whose section lies wholly inside it with its bytes
// in the file (not a zero-fill section). The errors say whether the file is no ELF program,
// has no such section, or is cut short.
SectionPlace find_section(std::string_view file, std::string_view name);

}  // namespace qordox_make
