#include "viewer/search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/content_block.h"
#include "data/document_image.h"
#include "data/viewer_state.h"
#include "input/case_choice.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "input/message_box.h"
#include "input/read_key.h"
#include "input/typed_text.h"
#include "platform/code_page.h"
#include "screen/int16.h"
#include "screen/toolkit_settings.h"
#include "screen/window.h"

namespace qordox {

char SEARCH_LINE_BUFFER[SEARCH_LINE_BYTES];

const char SEARCH_STATUS_BAR[] =
    " |04[ SEARCH MODE ]|00           "
    "\xB3"
    " Find Again |04Space bar|00 "
    "\xB3"
    "              End Search |04ESC ";
static_assert(sizeof SEARCH_STATUS_BAR - 1 == 95);

namespace {

constexpr KeySet PAGE_KEYS = " \x1b";
constexpr KeySet NO_KEYS = "";

constexpr std::int16_t DIALOG_COL_TEXT = 4;
constexpr std::int16_t DIALOG_ROW_TEXT = 2;
constexpr std::int16_t DIALOG_FIELD_WIDTH = 32;
constexpr std::int16_t CHOICE_COL = 16;
constexpr std::int16_t CHOICE_ROW = 5;
constexpr std::int16_t DIALOG_INPUT_BG = 1;
constexpr std::int16_t MATCH_BG = 4;

constexpr const char* END_OF_SEARCH = "  End of Search!  ";
constexpr std::uint16_t END_MESSAGE_MS = 1500;

// a..z become A..Z; while the field takes the code page's letters, those with a capital there
// become that capital too (platform/code_page.h), so that ä finds Ä.
void upper_case(char* text) {
    const bool code_page_pairs = typed_text == TypedText::code_page;
    for (char* p = text; *p != '\0'; ++p) {
        const auto code = static_cast<std::uint8_t>(*p);
        if (code_page_pairs) {
            *p = static_cast<char>(pc::selected_code_page().capital(code));
        } else if (code >= 'a' && code <= 'z') {
            *p = static_cast<char>(code - 'a' + 'A');
        }
    }
}

// The editor takes the document's own letters when the document holds text beyond ASCII.
TypedText typed_text_of_document() {
    return document_has_text_beyond_ascii() ? TypedText::code_page : TypedText::ascii;
}

// Copies line `line` into SEARCH_LINE_BUFFER, never more than the buffer holds, and never
// reading past the end of the document image; upper-cased when case is ignored.
void load_search_line(std::int16_t line) {
    const char* text = line_address(line);
    const auto at = reinterpret_cast<std::uintptr_t>(text);
    const auto area_begin = reinterpret_cast<std::uintptr_t>(viewer_state.document_image);
    const std::uintptr_t area_end = area_begin + content_entry_length(ContentEntry::document);
    std::size_t limit = 0;
    if (at >= area_begin && at < area_end) {
        limit = std::min<std::size_t>(SEARCH_LINE_BYTES - 1, area_end - at);
    }
    const auto length = static_cast<std::size_t>(std::find(text, text + limit, '\0') - text);
    std::memcpy(SEARCH_LINE_BUFFER, text, length);
    SEARCH_LINE_BUFFER[length] = '\0';
    if (viewer_state.case_sensitive == 0) {
        upper_case(SEARCH_LINE_BUFFER);
    }
}

void close_dialog(Window* dialog) {
    dialog->close();
    Window::release(dialog);
    viewer_state.search_window = nullptr;
}

// Offers the text field until a text with a visible character is accepted and the case
// choice is ended with Enter (1), or the field is left with Esc (0).
std::int16_t ask_for_text(Window& dialog) {
    for (;;) {
        if (edit_line(dialog, viewer_state.search_input, DIALOG_COL_TEXT, DIALOG_ROW_TEXT,
                      DIALOG_FIELD_WIDTH, 0) == 0) {
            return 0;
        }
        if (has_visible_char() != 0 && ask_case_choice(CHOICE_COL, CHOICE_ROW) != 0) {
            return 1;
        }
    }
}

void take_search_text() {
    std::strncpy(viewer_state.search_text, viewer_state.search_input, SEARCH_TEXT_BYTES - 1);
    viewer_state.search_text[SEARCH_TEXT_BYTES - 1] = '\0';
    if (viewer_state.case_sensitive == 0) {
        upper_case(viewer_state.search_text);
    }
}

void draw_found_page(std::int16_t first) {
    Window& text_window = *viewer_state.text_window;
    text_window.clear();
    for (std::int16_t i = 0; i < viewer_state.page_rows; ++i) {
        text_window.put_text(line_address(add16(first, i)), 1, add16(i, 1));
    }
    mark_matches(first);
}

}  // namespace

std::int16_t has_visible_char() {
    for (const char* p = viewer_state.search_input; *p != '\0'; ++p) {
        // "!..~", and 128..254 too while the editor takes those.
        const auto code = static_cast<std::uint8_t>(*p);
        if (code != ' ' && is_typed_char(code)) {
            return 1;
        }
    }
    return 0;
}

std::int16_t search_dialog() {
    Window* dialog = Window::create(0, 10, 38, 5, 0, 7, 0);
    viewer_state.search_window = dialog;
    dialog->show(true);
    input_bg = DIALOG_INPUT_BG;
    fill_char = FILL_CHAR_LIGHT_SHADE;
    typed_text = typed_text_of_document();
    dialog->put_text("Enter text string to search for:", 0, 1);
    dialog->put_text("Case-sensitive search?", 0, 4);
    draw_case_choice(CHOICE_COL, CHOICE_ROW);
    const std::int16_t accepted = ask_for_text(*dialog);
    if (accepted != 0) {
        take_search_text();
    }
    close_dialog(dialog);
    return accepted;
}

std::int16_t page_has_match(std::int16_t first) {
    const char* pattern = viewer_state.search_text;
    if (pattern[0] == '\0') {
        return 0;
    }
    for (std::int16_t i = 0; i < viewer_state.page_rows; ++i) {
        load_search_line(add16(first, i));
        if (std::strstr(SEARCH_LINE_BUFFER, pattern) != nullptr) {
            return 1;
        }
    }
    return 0;
}

void mark_matches(std::int16_t first) {
    const char* pattern = viewer_state.search_text;
    const auto length = static_cast<std::int16_t>(std::strlen(pattern));
    if (length == 0) {
        return;
    }
    for (std::int16_t i = 0; i < viewer_state.page_rows; ++i) {
        load_search_line(add16(first, i));
        for (const char* hit = std::strstr(SEARCH_LINE_BUFFER, pattern); hit != nullptr;
             hit = std::strstr(hit + length, pattern)) {
            const auto col = static_cast<std::int16_t>(hit - SEARCH_LINE_BUFFER + 1);
            viewer_state.text_window->mark_bg(col, add16(i, 1), MATCH_BG, length);
        }
    }
}

void search_mode() {
    if (search_dialog() == 0) {
        return;
    }
    const std::int16_t page = viewer_state.page_rows;
    const std::int16_t last = viewer_state.last_line;
    std::int16_t first = viewer_state.top_line;
    bool at_end = false;
    viewer_state.status_window->put_markup(SEARCH_STATUS_BAR, 1, 1);
    for (;;) {
        if (page_has_match(first) != 0) {
            draw_found_page(first);
            if (read_key(PAGE_KEYS, NO_KEYS, false) == KEY_ESC) {
                viewer_state.top_line = first;
                return;
            }
        }
        if (at_end) {
            message_box(END_OF_SEARCH, 0, 12, 0, 7, END_MESSAGE_MS);
            return;
        }
        if (add16(first, 2 * page - 1) < last) {
            first = add16(first, page);
        } else {
            first = add16(last, 1 - page);
        }
        if (add16(first, page - 1) >= last) {
            at_end = true;
        }
    }
}

}  // namespace qordox
