// Bytes as base64 (RFC 4648, with padding), for text files that carry binary data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tool_source {

std::string base64(const std::uint8_t* data, std::size_t size);

// The bytes of `text` written by base64() above: groups of four digits, the last padded with
// '='. False for anything else (other characters, a group cut short, bits left over).
bool from_base64(std::string_view text, std::vector<std::uint8_t>& bytes);

}  // namespace tool_source
