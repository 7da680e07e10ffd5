#include "byte_list.h"

#include <cstdio>

namespace tool_source {
namespace {
constexpr std::size_t BYTES_PER_LINE = 16;
}

std::string byte_list(const std::vector<std::uint8_t>& bytes, ByteFormat format) {
    std::string out;
    out.reserve(bytes.size() * 6 + 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += i % BYTES_PER_LINE == 0 ? "\n   " : "";
        char text[8];
        std::snprintf(text, sizeof text, format == ByteFormat::hex ? " 0x%02X," : " %u,", bytes[i]);
        out += text;
    }
    return out + "\n";
}

}  // namespace tool_source
