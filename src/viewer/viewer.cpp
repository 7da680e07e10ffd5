#include "viewer/viewer.h"

#include "data/document_image.h"
#include "data/viewer_layout.h"
#include "data/viewer_state.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "platform/console.h"
#include "screen/int16.h"
#include "screen/text_screen.h"
#include "screen/window.h"
#include "viewer/printing.h"
#include "viewer/search.h"

namespace qordox {
namespace {

constexpr std::int16_t LINE_WIDTH = VIEWER_TEXT_COLS;
constexpr std::int16_t LINE_FILL = ' ';
// The first text row on screen, and the last.
constexpr std::int16_t FIRST_TEXT_ROW = VIEWER_FIRST_TEXT_ROW;
constexpr std::int16_t LAST_TEXT_ROW = VIEWER_LAST_TEXT_ROW;
// page_down's jump to the last page: the last line less a full page less one (21), whatever
// page_rows holds. Kept on purpose: the viewer's paging has always counted this way.
constexpr std::int16_t LAST_PAGE_OFFSET = VIEWER_TEXT_WINDOW.height - 1;
constexpr float PERCENT_SCALE = 100.0f;
// The percentage's place in the status bar, and its colours.
constexpr std::int16_t PERCENT_COL = 77;
constexpr std::int16_t PERCENT_FG = 0;
constexpr std::int16_t PERCENT_BG = 7;

// The number of the last line on screen.
std::int16_t last_line_on_screen() {
    return add16(viewer_state.top_line, viewer_state.page_rows - 1);
}

bool can_move_up() {
    return viewer_state.top_line > 0;
}

bool can_move_down() {
    return last_line_on_screen() < viewer_state.last_line;
}

void draw_line(std::int16_t line, std::int16_t row) {
    viewer_state.text_window->put_text_padded(line_address(line), 1, row, LINE_WIDTH, LINE_FILL);
}

void draw_status_bar_text() {
    viewer_state.status_window->put_markup(STATUS_BAR_TEXT, 1, 1);
}

// Multiply first, then divide: n * 100.0f / last_line, carried in double.
double read_percentage() {
    const double scaled = static_cast<double>(last_line_on_screen()) * PERCENT_SCALE;
    return scaled / static_cast<double>(viewer_state.last_line);
}

void jump_to_top() {
    viewer_state.top_line = 0;
    draw_page(0);
}

void jump_to_end() {
    viewer_state.top_line = add16(viewer_state.last_line, 1 - viewer_state.page_rows);
    draw_page(viewer_state.top_line);
}

void run_search() {
    search_mode();
    draw_status_bar_text();
    draw_page(viewer_state.top_line);
}

bool always() {
    return true;
}

// The viewer's key table: a key, the guard that must hold, and what the key does.
struct ViewerKey {
    KeyCode key;
    bool (*guard)();
    void (*effect)();
};

constexpr ViewerKey VIEWER_KEYS[] = {
    {KEY_F1, always, run_search},
    // As in the pager people know, and where the terminal keeps F1 for its own help.
    {KEY_SLASH, always, run_search},
    {KEY_F2, always, print_document},
    {KEY_HOME, can_move_up, jump_to_top},
    {KEY_UP, can_move_up, scroll_up_line},
    {KEY_PGUP, can_move_up, page_up},
    {KEY_END, can_move_down, jump_to_end},
    {KEY_DOWN, can_move_down, scroll_down_line},
    {KEY_PGDN, can_move_down, page_down},
};

// Keys outside the table, and keys whose guard fails, do nothing.
void act_on_key(KeyCode key) {
    for (const ViewerKey& entry : VIEWER_KEYS) {
        if (entry.key == key) {
            if (entry.guard()) {
                entry.effect();
            }
            return;
        }
    }
}

}  // namespace

void run_viewer() {
    viewer_state.search_input[0] = '\0';
    viewer_state.case_sensitive = 0;
    backup_screen();
    viewer_state.top_line = 0;
    viewer_state.status_window->show(false);
    draw_status_bar_text();
    draw_page(0);
    for (;;) {
        show_percent(read_percentage());
        const KeyCode key = read_viewer_key();
        if (key == KEY_ESC) {
            break;
        }
        act_on_key(key);
    }
    restore_screen();
}

// Only page_rows rows: below a document shorter than a page, the rows keep what was there
// before (the menu), on purpose; qordox-make warns of it.
void draw_page(std::int16_t first) {
    for (std::int16_t i = 0; i < viewer_state.page_rows; ++i) {
        draw_line(add16(first, i), add16(i, 1));
    }
}

void show_percent(double value) {
    viewer_state.status_window->move_to(PERCENT_COL, 1);
    pc::set_text_attribute(static_cast<std::uint8_t>(make_attr(PERCENT_FG, PERCENT_BG)));
    pc::console_print("%3.0f", value);
}

void scroll_down_line() {
    viewer_state.top_line = add16(viewer_state.top_line, 1);
    pc::move_text(1, FIRST_TEXT_ROW + 1, LINE_WIDTH, LAST_TEXT_ROW, 1, FIRST_TEXT_ROW);
    draw_line(last_line_on_screen(), viewer_state.page_rows);
}

void scroll_up_line() {
    viewer_state.top_line = add16(viewer_state.top_line, -1);
    pc::move_text(1, FIRST_TEXT_ROW, LINE_WIDTH, LAST_TEXT_ROW - 1, 1, FIRST_TEXT_ROW + 1);
    draw_line(viewer_state.top_line, 1);
}

void page_down() {
    const std::int16_t end_of_next_page =
        add16(viewer_state.top_line, 2 * viewer_state.page_rows - 1);
    if (end_of_next_page < viewer_state.last_line) {
        viewer_state.top_line = add16(viewer_state.top_line, viewer_state.page_rows);
    } else {
        viewer_state.top_line = add16(viewer_state.last_line, -LAST_PAGE_OFFSET);
    }
    draw_page(viewer_state.top_line);
}

void page_up() {
    const std::int16_t previous_page = add16(viewer_state.top_line, -viewer_state.page_rows);
    viewer_state.top_line = previous_page > 0 ? previous_page : 0;
    draw_page(viewer_state.top_line);
}

}  // namespace qordox
