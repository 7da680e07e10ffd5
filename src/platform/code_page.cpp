#include "platform/code_page.h"

namespace pc {

extern const CodePage CODE_PAGE_437;

namespace {

const CodePage* selected = nullptr;

}  // namespace

char32_t CodePage::glyph(std::uint8_t code) const {
    const char16_t ch = glyphs[code];
    return ch == 0 ? U' ' : ch;
}

int CodePage::code_of(char32_t ch) const {
    if (ch >= 0x20 && ch < 0x7F) {
        return static_cast<int>(ch);
    }
    if (ch == 0 || ch > 0xFFFF) {
        return -1;
    }
    // The codes beyond ASCII first: a character that a page holds as text and also as the
    // picture of a control code (§ and ¶ on some pages) is its text code.
    for (int code = 128; code < 256; ++code) {
        if (glyphs[static_cast<std::size_t>(code)] == ch) {
            return code;
        }
    }
    for (int code = 1; code < 128; ++code) {
        if (glyphs[static_cast<std::size_t>(code)] == ch) {
            return code;
        }
    }
    return -1;
}

std::uint8_t CodePage::capital(std::uint8_t code) const {
    if (code >= 'a' && code <= 'z') {
        return static_cast<std::uint8_t>(code - 'a' + 'A');
    }
    for (const CodePageCasePair& pair : case_pairs) {
        if (pair.letter == 0) {
            break;
        }
        if (pair.letter == code) {
            return pair.capital;
        }
    }
    return code;
}

bool CodePage::draws(std::uint8_t code) const {
    const char16_t ch = glyphs[code];
    return ch >= 0x2500 && ch <= 0x259F;
}

bool CodePage::is_text_beyond_ascii(std::uint8_t code) const {
    return code >= 128 && code <= 254 && glyphs[code] != 0 && !draws(code);
}

std::string CodePage::to_utf8(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size());
    char buffer[4];
    for (const char byte : bytes) {
        const int length = encode_utf8(glyph(static_cast<std::uint8_t>(byte)), buffer);
        out.append(buffer, static_cast<std::size_t>(length));
    }
    return out;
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

const CodePage& code_page_437() {
    return CODE_PAGE_437;
}

void select_code_page(const CodePage& page) {
    selected = &page;
}

const CodePage& selected_code_page() {
    return selected != nullptr ? *selected : code_page_437();
}

}  // namespace pc
