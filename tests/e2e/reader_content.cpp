#include "e2e/reader_content.h"

#include <cstdio>

#include "data/built_in_screens.h"
#include "data/content_block.h"
#include "data/document_image.h"
#include "data/packed_screen.h"
#include "data/viewer_layout.h"
#include "data/viewer_state.h"
#include "platform/code_page.h"
#include "platform/video_memory.h"
#include "shell/menu_layout.h"

namespace test::e2e {
namespace {

constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_ROWS = 25;
constexpr int FIRST_TEXT_ROW = qordox::VIEWER_FIRST_TEXT_ROW;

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

ScreenPicture expanded(qordox::PackedScreen packed, std::uint16_t length) {
    pc::video_reset();
    qordox::unpack_screen(packed, qordox::screen_target, length);
    ScreenPicture picture;
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        std::string characters;
        std::string attrs;
        for (int col = 0; col < SCREEN_COLS; ++col) {
            const pc::Cell cell = pc::video_cell(row * SCREEN_COLS + col);
            characters.push_back(static_cast<char>(cell.ch));
            attrs += hex_attr(cell.attr);
        }
        picture.text += pc::code_page_437().to_utf8(characters) + "\n";
        picture.attrs.push_back(attrs);
    }
    return picture;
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
    return pc::code_page_437().to_utf8(line);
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

bool menu_item_highlighted(const VirtualTerminal& screen, int row) {
    static const std::string highlighted = [] {
        std::string ornament;
        for (int i = 0; i < qordox::MENU_ORNAMENT_CELLS; ++i) {
            ornament += "01";
        }
        std::string attrs = ornament;
        for (int i = 0; i < qordox::MENU_LABEL_CELLS; ++i) {
            attrs += "1F";
        }
        return attrs + ornament;
    }();
    return screen.row_attrs(row, qordox::MENU_LEFT_ORNAMENT_COL, qordox::MENU_ITEM_LAST_COL) ==
           highlighted;
}

ScreenPicture menu_picture() {
    return expanded(qordox::menu_screen(), qordox::menu_screen_length());
}

ScreenPicture exit_picture() {
    return expanded(qordox::exit_screen(), qordox::exit_screen_length());
}

MarkupLine markup_line(const char* markup) {
    MarkupLine line;
    std::string characters;
    int colour = 7;
    for (const char* p = markup; *p != '\0';) {
        if (*p == '|' && p[1] != '\0' && p[2] != '\0') {
            colour = (p[1] - '0') * 10 + (p[2] - '0');
            colour = colour == 16 ? 0x80 : colour;  // blinking black
            p += 3;
            continue;
        }
        characters.push_back(*p++);
        line.attrs += hex_attr(colour);
    }
    line.text = pc::code_page_437().to_utf8(characters);
    return line;
}

MarkupLine farewell_line() {
    // The entry is NUL-terminated inside the block.
    return markup_line(
        reinterpret_cast<const char*>(qordox::content_entry(qordox::ContentEntry::farewell)));
}

}  // namespace test::e2e
