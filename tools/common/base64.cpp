#include "base64.h"

#include <algorithm>

namespace tool_source {
namespace {

constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A digit's value, or -1 for a character that is none.
int digit_value(char c) {
    const char* at = std::find(DIGITS, DIGITS + 64, c);
    return at == DIGITS + 64 ? -1 : static_cast<int>(at - DIGITS);
}

}  // namespace

std::string base64(const std::uint8_t* data, std::size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        const std::size_t left = std::min<std::size_t>(3, size - i);
        std::uint32_t group = static_cast<std::uint32_t>(data[i]) << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        }
        if (left > 2) {
            group |= data[i + 2];
        }
        for (std::size_t k = 0; k < 4; ++k) {
            out += k <= left ? DIGITS[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

bool from_base64(std::string_view text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) {
        return false;
    }
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // "xy==" holds one byte, "xyz=" two; padding only ends the last group.
        const std::size_t digits = !last ? 4 : text[i + 2] == '=' ? 2 : text[i + 3] == '=' ? 3 : 4;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int value = k < digits ? digit_value(text[i + k]) : 0;
            if (value < 0 || (k >= digits && text[i + k] != '=')) {
                return false;
            }
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        if ((digits == 2 && (group & 0xFFFF) != 0) || (digits == 3 && (group & 0xFF) != 0)) {
            return false;  // bits past the last byte
        }
        for (std::size_t k = 0; k + 1 < digits; ++k) {
            bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * k)));
        }
    }
    return true;
}

}  // namespace tool_source
