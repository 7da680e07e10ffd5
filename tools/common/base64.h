// Bytes as base64 (RFC 4648, with padding), for text files that carry binary data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tool_source {

std::string base64(const std::uint8_t* data, std::size_t size);

}  // namespace tool_source
