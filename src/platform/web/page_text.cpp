#include "platform/web/page_text.h"

#include "platform/cp437.h"

namespace pc::web {
namespace {

// Letters and digits of code page 437: ASCII's, the accented letters (128-165) and the Greek
// ones (224-235).
bool is_letter(std::uint8_t code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 'a' && code <= 'z') || (code >= 128 && code <= 165) ||
           (code >= 224 && code <= 235);
}

bool row_has_letters(std::span<const Cell, PAGE_CELLS> page, int row) {
    for (int col = 0; col < PAGE_COLS; ++col) {
        if (is_letter(page[static_cast<std::size_t>(row * PAGE_COLS + col)].ch)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string screen_rows_text(std::span<const Cell, PAGE_CELLS> page) {
    std::string text;
    text.reserve(PAGE_CELLS * 2);
    char utf8[4];
    for (int row = 0; row < PAGE_ROWS; ++row) {
        if (row > 0) {
            text += '\n';
        }
        if (!row_has_letters(page, row)) {
            text.append(PAGE_COLS, ' ');
            continue;
        }
        for (int col = 0; col < PAGE_COLS; ++col) {
            const std::uint8_t ch = page[static_cast<std::size_t>(row * PAGE_COLS + col)].ch;
            text.append(utf8, static_cast<std::size_t>(encode_utf8(cp437_to_unicode(ch), utf8)));
        }
    }
    return text;
}

std::string print_job_text(std::string_view stream) {
    std::string text;
    text.reserve(stream.size());
    char utf8[4];
    for (const char byte : stream) {
        if (byte == '\r') {
            continue;
        }
        if (byte == '\n' || byte == '\f') {
            text += byte;
            continue;
        }
        const auto code = static_cast<std::uint8_t>(byte);
        text.append(utf8, static_cast<std::size_t>(encode_utf8(cp437_to_unicode(code), utf8)));
    }
    return text;
}

}  // namespace pc::web
