// The C++ source of a built-in content block: the array built_in_content of CONTENT_CAPACITY
// bytes in the section QORDOX_CONTENT_SECTION, the used bytes listed, zeros after them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contentblock {

// `sources` names the files the block was made from, for the generated file's first comment.
std::string block_source(const std::vector<std::uint8_t>& block, const std::string& sources);

}  // namespace contentblock
