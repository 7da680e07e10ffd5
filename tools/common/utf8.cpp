/*
 * Decodes UTF-8 strictly, one sequence at a time, and checks a whole text by decoding it to the
 * end. Decoding needs a position inside the text, since the lead byte is read before any length
 * check.
 */
#include "utf8.h"

namespace tool_utf8 {

bool decode(std::string_view text, std::size_t& pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    if (pos + length > text.size()) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return false;
        }
        // Each continuation byte adds six bits: E2 86 92 goes from 0x2 to 0x86 to 0x2192.
        value = value << 6 | (byte(pos + i) & 0x3F);
    }
    // The minimum refuses over-long forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) {
        return false;
    }
    out = value;
    pos += length;
    return true;
}

bool is_valid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t ignored;
        if (!decode(text, pos, ignored)) {
            return false;
        }
    }
    return true;
}

}  // namespace tool_utf8
