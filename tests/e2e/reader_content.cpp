#include "e2e/reader_content.h"

#include <cstdio>

#include "data/content_block.h"
#include "data/document_image.h"
#include "data/viewer_state.h"
#include "platform/cp437.h"

namespace e2e {
namespace {

constexpr int SCREEN_COLS = 80;
constexpr int FIRST_TEXT_ROW = 4;

const qordox::ViewerState& prepared() {
    static const bool ready = [] {
        qordox::prepare_document();
        return true;
    }();
    (void)ready;
    return qordox::viewer_state;
}

std::string hex_attr(int attr) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", attr);
    return hex;
}

}  // namespace

int document_lines() {
    return prepared().line_count;
}

std::string line_bytes(int k) {
    prepared();
    return qordox::line_address(static_cast<std::int16_t>(k));
}

std::string shown_line(int k) {
    std::string line = line_bytes(k);
    line.resize(SCREEN_COLS, ' ');
    return pc::cp437_to_utf8(line);
}

std::string read_percent(int top) {
    const qordox::ViewerState& state = prepared();
    const double last_on_screen = top + state.page_rows - 1;
    char shown[8];
    std::snprintf(shown, sizeof shown, "%3.0f", last_on_screen * 100.0 / state.last_line);
    return shown;
}

int last_page_top() {
    const qordox::ViewerState& state = prepared();
    return state.last_line + 1 - state.page_rows;
}

bool viewer_shows(const VirtualTerminal& screen, int top) {
    const int last_row = FIRST_TEXT_ROW + prepared().page_rows - 1;
    return screen.row_text(2, 77, 79) == read_percent(top) &&
           screen.row_text(FIRST_TEXT_ROW) == shown_line(top) &&
           screen.row_text(last_row) == shown_line(top + last_row - FIRST_TEXT_ROW);
}

MarkupLine markup_line(const char* markup) {
    MarkupLine line;
    std::string characters;
    int colour = 7;
    for (const char* p = markup; *p != '\0';) {
        if (*p == '|' && p[1] != '\0' && p[2] != '\0') {
            colour = (p[1] - '0') * 10 + (p[2] - '0');
            p += 3;
            continue;
        }
        characters.push_back(*p++);
        line.attrs += hex_attr(colour);
    }
    line.text = pc::cp437_to_utf8(characters);
    return line;
}

MarkupLine farewell_line() {
    // The entry is NUL-terminated inside the block.
    return markup_line(
        reinterpret_cast<const char*>(qordox::content_entry(qordox::ContentEntry::farewell)));
}

}  // namespace e2e
