#include "viewer/ascii_export.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "data/document_image.h"
#include "data/viewer_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/text_file.h"
#include "screen/fatal_error.h"
#include "screen/toolkit_settings.h"
#include "screen/window.h"

namespace qordox {
namespace {

constexpr const char* EXPORT_FILE_NAME = "ASCII.DOX";
constexpr const char* MESSAGE_CANNOT_CREATE = "ERROR: Could not create ASCII.DOX!";
constexpr const char* TITLE_TEXT = "Creating ASCII DoX...";
constexpr const char* PLEASE_WAIT_TEXT = "[ Please wait ]";
constexpr const char* DONE_TEXT = "All done, ASCII.DOX Created in current dir.";
constexpr const char* NOT_WRITTEN_TEXT = "ASCII.DOX could not be written!";
constexpr const char* PRESS_KEY_TEXT = "[ Press any key to continue ]";

constexpr std::int16_t PERCENT_COL = 39;
constexpr std::int16_t PERCENT_SIGN_COL = 43;
constexpr std::int16_t PERCENT_ROW = 2;
constexpr std::int16_t BAR_ROW = 3;
constexpr std::uint16_t BAR_FIRST_COL = 4;
constexpr std::int16_t BAR_CELLS = 40;
constexpr std::int16_t BAR_FG = 14;
constexpr std::int16_t BAR_BG = 1;
constexpr std::int16_t RESULT_ROW = 5;
constexpr std::int16_t PROMPT_ROW = 6;

void draw_box_texts(Window& box) {
    box.put_text(TITLE_TEXT, 4, 1);
    box.put_text(PLEASE_WAIT_TEXT, 0, PROMPT_ROW);
    box.put_char('%', PERCENT_SIGN_COL, PERCENT_ROW);
}

void draw_full_bar(Window& box) {
    for (std::int16_t c = 0; c < BAR_CELLS; ++c) {
        box.put_char_colored(fill_char, static_cast<std::int16_t>(c + BAR_FIRST_COL), BAR_ROW,
                             BAR_FG, BAR_BG);
    }
}

// The percentage text as last shown; a text that did not change is not written again.
struct PercentText {
    char text[4] = "";
};

// True when the text changed.
bool update_percent_text(double percent, PercentText& last) {
    char text[sizeof last.text];
    std::snprintf(text, sizeof text, "%3.0f", percent);
    if (std::strcmp(text, last.text) == 0) {
        return false;
    }
    std::memcpy(last.text, text, sizeof text);
    return true;
}

// Brings the percentage and the bar up to line i; the bar cells change only when the bar's
// end moves on.
void show_progress(Window& box, std::int16_t i, std::uint16_t& last_end, PercentText& text) {
    const double percent = i * 100.0f / (viewer_state.line_count - 1);
    if (update_percent_text(percent, text)) {
        box.put_text(text.text, PERCENT_COL, PERCENT_ROW);
    }

    const auto bar_end = static_cast<std::uint16_t>(BAR_FIRST_COL + percent * 40.0f / 100.0f);
    if (bar_end > last_end) {
        for (std::uint16_t c = last_end; c < bar_end; ++c) {
            box.put_char_colored(' ', static_cast<std::int16_t>(c), BAR_ROW, BAR_BG, BAR_BG);
        }
        last_end = bar_end;
    }
}

// Writes every line with the progress shown before it; false when a write or the close
// failed (see pc::text_file_close for what is then left of the file).
bool write_document(Window& box, pc::TextFile* file) {
    std::uint16_t last_end = BAR_FIRST_COL;
    PercentText text;
    bool written = true;
    for (std::int16_t i = 0; i < viewer_state.line_count && written; ++i) {
        show_progress(box, i, last_end, text);
        written = pc::text_file_print(file, "%s\n", line_address(i));
    }
    return pc::text_file_close(file) && written;
}

}  // namespace

void export_ascii() {
    Window box(0, 10, 46, 6, 0, 7, 0);
    fill_char = FILL_CHAR_LIGHT_SHADE;
    pc::TextFile* file = pc::text_file_create(EXPORT_FILE_NAME);
    if (file == nullptr) {
        fatal_error(MESSAGE_CANNOT_CREATE);
    }
    box.show(true);
    draw_box_texts(box);
    draw_full_bar(box);
    pc::announce(TITLE_TEXT);
    if (write_document(box, file)) {
        box.put_markup(DONE_TEXT, 3, RESULT_ROW);
        pc::announce(DONE_TEXT);
    } else {
        box.put_text(NOT_WRITTEN_TEXT, 0, RESULT_ROW);
        pc::announce(NOT_WRITTEN_TEXT);
    }
    box.put_text(PRESS_KEY_TEXT, 0, PROMPT_ROW);
    pc::read_key_byte();
    box.close();
}

}  // namespace qordox
