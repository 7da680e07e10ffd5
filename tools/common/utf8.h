// UTF-8 decoding for the build-time tools.
#pragma once

#include <string_view>

namespace tool_utf8 {

// Decodes the sequence at `pos` into `out` and moves `pos` past it. False, with `pos`
// unchanged, when the bytes there are not UTF-8 (over-long forms and surrogates included).
bool decode(std::string_view text, std::size_t& pos, char32_t& out);
bool is_valid(std::string_view text);

}  // namespace tool_utf8
