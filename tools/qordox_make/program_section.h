// Finds a named section in the bytes of a reader program, by the section headers, which
// `strip` keeps: an ELF program (Linux) or a PE program (Windows). No symbol table is needed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qordox_make {

struct SectionPlace {
    std::size_t offset = 0;  // of the section's first byte in the file
    std::size_t size = 0;
    std::string target;  // the machine the program is for, as --target names it; may be empty
    std::string error;   // empty when found; else what is wrong with the file
    bool ok() const { return error.empty(); }
};

// Accepts a 64-bit little-endian ELF or PE program with exactly one section of that name,
// lying wholly inside the file with its bytes there (not a zero-fill section). The errors say
// whether the file is no such program, has no such section or more than one, or is cut short.
SectionPlace find_section(std::string_view file, std::string_view name);

// For the ELF and PE readers: a place that is an error, and the error for `count` sections of
// that name where there must be one.
SectionPlace section_failure(std::string what);
std::string section_count_error(std::string_view name, std::size_t count);
// For the ELF and PE readers: the one section called `name`, its `size` bytes at `offset` in
// `file` (`in_file` false: the file holds none of its bytes), for the machine `target`. An
// error when its bytes are not in the file or run past its end.
SectionPlace section_place(std::string_view file, std::string_view name, bool in_file,
                           std::size_t offset, std::size_t size, std::string target);

}  // namespace qordox_make
