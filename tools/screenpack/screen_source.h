// The C++ source that builds a PackedScreen into the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace screenpack {

// Defines `const std::uint8_t NAME[]` (the image) and `const std::uint16_t NAME_length`
// in namespace qordox, both with external linkage. `source_name` is named in a comment.
std::string screen_source(const std::vector<std::uint8_t>& packed, const std::string& name,
                          const std::string& source_name);

}  // namespace screenpack
