#include "shell/menu.h"

#include "data/built_in_screens.h"
#include "data/packed_screen.h"
#include "input/read_key.h"
#include "platform/console.h"
#include "platform/video_memory.h"
#include "screen/text_screen.h"
#include "shell/menu_layout.h"
#include "viewer/ascii_export.h"
#include "viewer/viewer.h"

namespace qordox {
namespace {

// The keys of the menu: Enter and Esc, and the scan codes of Up and Down; letters folded.
constexpr char MENU_ORDINARY_KEYS[] = {KEY_ENTER, KEY_ESC, '\0'};
constexpr KeySet MENU_EXTENDED_KEYS = "HP";
constexpr bool FOLD_TO_CAPITALS = true;

constexpr std::int16_t VIEWER_ITEM = 0;

constexpr std::int16_t BLACK = 0;
constexpr std::int16_t BLUE = 1;
constexpr std::int16_t LIGHT_RED = 12;
constexpr std::int16_t WHITE = 15;

// The menu's art decides whether attribute bit 7 blinks or brightens the background, the
// colours and the font while the menu is shown, its export box included (all are screen-wide,
// as on the card); the viewer shows as it always does, with blink, the VGA's colours and the
// code page's glyphs.
void use_menu_background_mode() {
    pc::set_bright_backgrounds(menu_screen_bright_backgrounds());
    pc::set_screen_palette(menu_screen_palette());
    pc::set_screen_font(menu_screen_font());
}

void use_vga_mode() {
    pc::set_bright_backgrounds(false);
    pc::set_screen_palette(pc::VGA_PALETTE);
    pc::set_screen_font(nullptr);
}

void show_menu_screen() {
    pc::set_text_window(1, 1, CELL_COLS, CELL_ROWS);
    pc::set_text_background(BLACK);
    pc::clear_window();
    use_menu_background_mode();
    unpack_screen(menu_screen(), screen_target, menu_screen_length());
}

// Up and Down go round the items.
std::int16_t next_item(std::int16_t selection) {
    return static_cast<std::int16_t>((selection + 1) % MENU_ITEM_COUNT);
}

std::int16_t previous_item(std::int16_t selection) {
    return static_cast<std::int16_t>((selection + MENU_ITEM_COUNT - 1) % MENU_ITEM_COUNT);
}

void run_item(std::int16_t selection) {
    if (selection == VIEWER_ITEM) {
        use_vga_mode();
        run_viewer();
        use_menu_background_mode();
    } else {
        export_ascii();
    }
}

}  // namespace

void highlight_menu_item(std::int16_t index, std::int16_t selected) {
    const std::int16_t ornament = selected != 0 ? BLUE : BLACK;
    const std::int16_t label = selected != 0 ? WHITE : LIGHT_RED;
    const std::int16_t row = menu_item_row(index);
    recolor_cells(MENU_LEFT_ORNAMENT_COL, row, ornament, BLACK, MENU_ORNAMENT_CELLS);
    recolor_cells(MENU_LABEL_COL, row, label, ornament, MENU_LABEL_CELLS);
    recolor_cells(MENU_RIGHT_ORNAMENT_COL, row, ornament, BLACK, MENU_ORNAMENT_CELLS);
}

KeyCode run_menu() {
    show_menu_screen();
    std::int16_t selection = VIEWER_ITEM;
    for (;;) {
        std::int16_t previous = selection;
        KeyCode key = 0;
        while (key != KEY_ENTER) {
            if (previous != selection) {
                highlight_menu_item(previous, 0);
                previous = selection;
            }
            highlight_menu_item(selection, 1);
            pc::offer_choices(pc::ScreenChoices{MENU_FIRST_ITEM_ROW, MENU_ITEM_COUNT,
                                                MENU_LEFT_ORNAMENT_COL, MENU_ITEM_LAST_COL,
                                                selection});
            key = read_key(MENU_ORDINARY_KEYS, MENU_EXTENDED_KEYS, FOLD_TO_CAPITALS);
            pc::offer_choices(pc::ScreenChoices{});
            if (key == KEY_ESC) {
                use_vga_mode();
                return KEY_ESC;
            }
            if (key == KEY_UP) {
                selection = previous_item(selection);
            } else if (key == KEY_DOWN) {
                selection = next_item(selection);
            }
        }
        run_item(selection);
    }
}

}  // namespace qordox
