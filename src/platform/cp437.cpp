#include "platform/cp437.h"

#include "platform/code_page.h"

namespace pc {

char32_t cp437_to_unicode(std::uint8_t code) {
    return code_page_437().glyph(code);
}

int unicode_to_cp437(char32_t ch) {
    return code_page_437().code_of(ch);
}

int encode_utf8(char32_t ch, char out[4]) {
    if (ch < 0x80) {
        out[0] = static_cast<char>(ch);
        return 1;
    }
    if (ch < 0x800) {
        out[0] = static_cast<char>(0xC0 | (ch >> 6));
        out[1] = static_cast<char>(0x80 | (ch & 0x3F));
        return 2;
    }
    if (ch < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (ch >> 12));
        out[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (ch & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (ch >> 18));
    out[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (ch & 0x3F));
    return 4;
}

std::string cp437_to_utf8(std::string_view bytes) {
    return code_page_437().to_utf8(bytes);
}

std::uint8_t cp437_capital(std::uint8_t code) {
    return code_page_437().capital(code);
}

}  // namespace pc
