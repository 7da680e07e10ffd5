#include "platform/web/page_text.h"

#include "platform/code_page.h"

namespace pc::web {
namespace {

// Letters beyond ASCII in the scripts of the PC's code pages: Latin, Greek, Cyrillic and
// Hebrew, and the currency signs, which a row of text may hold without a letter.
bool is_text_beyond_ascii(char32_t ch) {
    const bool latin = (ch >= 0xC0 && ch <= 0x24F && ch != 0xD7 && ch != 0xF7) || ch == 0xAA ||
                       ch == 0xB5 || ch == 0xBA;
    const bool greek_or_cyrillic = ch >= 0x386 && ch <= 0x4FF;
    const bool hebrew = ch >= 0x5D0 && ch <= 0x5EA;
    const bool currency = (ch >= 0xA2 && ch <= 0xA5) || ch == 0x20A7;
    return latin || greek_or_cyrillic || hebrew || currency;
}

bool is_text(std::uint8_t code, const CodePage& code_page) {
    if (code < 0x80) {
        return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
               (code >= 'a' && code <= 'z');
    }
    return is_text_beyond_ascii(code_page.glyph(code));
}

bool row_has_text(std::span<const Cell, PAGE_CELLS> page, int row, const CodePage& code_page) {
    for (int col = 0; col < PAGE_COLS; ++col) {
        if (is_text(page[static_cast<std::size_t>(row * PAGE_COLS + col)].ch, code_page)) {
            return true;
        }
    }
    return false;
}

void append_glyph(std::string& text, std::uint8_t code, const CodePage& code_page) {
    char utf8[4];
    text.append(utf8, static_cast<std::size_t>(encode_utf8(code_page.glyph(code), utf8)));
}

}  // namespace

std::string screen_rows_text(std::span<const Cell, PAGE_CELLS> page, const CodePage& code_page) {
    std::string text;
    text.reserve(PAGE_CELLS * 2);
    for (int row = 0; row < PAGE_ROWS; ++row) {
        if (row > 0) {
            text += '\n';
        }
        if (!row_has_text(page, row, code_page)) {
            text.append(PAGE_COLS, ' ');
            continue;
        }
        for (int col = 0; col < PAGE_COLS; ++col) {
            append_glyph(text, page[static_cast<std::size_t>(row * PAGE_COLS + col)].ch, code_page);
        }
    }
    return text;
}

std::string print_job_text(std::string_view stream, const CodePage& code_page) {
    std::string text;
    text.reserve(stream.size());
    for (const char byte : stream) {
        if (byte == '\r') {
            continue;
        }
        if (byte == '\n' || byte == '\f') {
            text += byte;
            continue;
        }
        append_glyph(text, static_cast<std::uint8_t>(byte), code_page);
    }
    return text;
}

}  // namespace pc::web
