#include "shell/exit_screen.h"

#include "data/built_in_screens.h"
#include "data/content_block.h"
#include "data/packed_screen.h"
#include "data/viewer_state.h"
#include "input/mouse.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video_memory.h"
#include "screen/text_screen.h"
#include "screen/window.h"

namespace qordox {
namespace {

constexpr std::uint8_t LIGHT_GREY = 7;
constexpr std::uint8_t BLACK = 0;

void clear_whole_screen() {
    pc::set_text_window(1, 1, CELL_COLS, CELL_ROWS);
    pc::set_text_color(LIGHT_GREY);
    pc::set_text_background(BLACK);
    pc::clear_window();
}

}  // namespace

const char* thanks_line() {
    return reinterpret_cast<const char*>(content_entry(ContentEntry::farewell));
}

void show_exit_screen() {
    clear_whole_screen();
    pc::set_bright_backgrounds(exit_screen_bright_backgrounds());
    pc::set_screen_palette(exit_screen_palette());
    pc::set_screen_font(exit_screen_font());
    unpack_screen(exit_screen(), screen_target, exit_screen_length());
    pc::read_key_byte();  // any key; of an extended key only its first byte
    // The farewell is shown as always.
    pc::set_bright_backgrounds(false);
    pc::set_screen_palette(pc::VGA_PALETTE);
    pc::set_screen_font(nullptr);
    pc::normal_cursor();
    screen_window.set_bg(BLACK);
    pc::clear_window();
    screen_window.put_markup(thanks_line(), 1, 1);
    if (viewer_state.mouse_present != 0) {
        mouse_set_speed(MOUSE_SPEED_AT_EXIT, MOUSE_SPEED_AT_EXIT);
    }
}

}  // namespace qordox
