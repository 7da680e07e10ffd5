// Bytes as the initialiser list of a generated C++ array, sixteen to a line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tool_source {

enum class ByteFormat { hex, decimal };

// "\n    0x0C, 0x00, ...\n": every byte followed by a comma, each line indented by four.
std::string byte_list(const std::vector<std::uint8_t>& bytes, ByteFormat format);

}  // namespace tool_source
