// A small program for the terminal host's end-to-end tests, started by the real start-up of the
// terminal host in place of the system. It draws a test card, shows the bytes of every key it
// reads, and runs one command per key:
//   q  farewell line and status 0     f  fatal error (status 255)    e  status 3
//   s  scroll rows 4-25 up one        S  scroll rows 3-24 down one
//   c  normal cursor at (10, 23)      h  cursor hidden               b  bell
//   d  wait 300 ms                    o  a line to standard output   x  abort()
//   m  the mouse loop: counts vertical steps until a key is waiting
// Layout: row 1 title and mouse counts, row 2 the key log, rows 3-10 the 256 characters,
// rows 12-19 every colour (blinking on the right), row 25 the scrolled-in line.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/startup.h"
#include "platform/video_memory.h"
#include "screen/fatal_error.h"

namespace {

void put_text(int col, int row, std::string_view text, std::uint8_t attr) {
    for (char ch : text) {
        pc::video_put((row - 1) * pc::PAGE_COLS + col - 1,
                      pc::Cell{static_cast<std::uint8_t>(ch), attr});
        ++col;
    }
}

void put_padded(int col, int row, std::string text, int width, std::uint8_t attr) {
    text.resize(static_cast<std::size_t>(width), ' ');
    put_text(col, row, text, attr);
}

void draw_test_card() {
    put_padded(1, 1, "qordox terminal probe", 80, 0x1F);
    const bool mouse = pc::installed_mouse_driver() == pc::MouseDriver::present;
    put_padded(1, 2, mouse ? "mouse present" : "mouse none", 80, 0x07);
    for (int code = 0; code < 256; ++code) {
        pc::video_put((3 + code / 32 - 1) * pc::PAGE_COLS + code % 32,
                      pc::Cell{static_cast<std::uint8_t>(code), 0x07});
    }
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            const auto attr = static_cast<std::uint8_t>(fg | bg << 4);
            put_text(1 + 2 * fg, 12 + bg, "Xx", attr);
            put_text(41 + 2 * fg, 12 + bg, "Bb", static_cast<std::uint8_t>(attr | 0x80));
        }
    }
}

std::string key_log;
int ups = 0;
int downs = 0;
int scrolls = 0;

void show_key_log() {
    put_padded(1, 2, "keys:" + key_log, 80, 0x07);
}

void show_mouse_counts() {
    put_padded(41, 1, "up " + std::to_string(ups) + " down " + std::to_string(downs), 40, 0x1F);
}

void note_key(const std::string& entry) {
    key_log += " " + entry;
    if (key_log.size() > 70) {
        key_log.erase(0, key_log.size() - 70);
    }
    show_key_log();
}

void mouse_loop() {
    show_mouse_counts();
    for (;;) {
        std::int16_t horizontal = 0;
        std::int16_t vertical = 0;
        pc::mouse_read_motion(horizontal, vertical);
        if (vertical < 0) {
            ++ups;
        } else if (vertical > 0) {
            ++downs;
        }
        show_mouse_counts();
        if (pc::key_waiting()) {
            return;
        }
    }
}

void scroll_up() {
    pc::move_text(1, 4, 80, 25, 1, 3);
    put_padded(1, 25, "scrolled " + std::to_string(++scrolls), 80, 0x2E);
}

void scroll_down() {
    pc::move_text(1, 3, 80, 24, 1, 4);
    put_padded(1, 3, "scrolled down " + std::to_string(++scrolls), 80, 0x4F);
}

void farewell() {
    pc::set_text_attribute(0x07);
    pc::clear_window();
    pc::set_text_color(14);
    pc::set_text_background(1);
    pc::console_print("Goodbye from the probe");
}

}  // namespace

namespace qordox {

// The probe carries no content of its own to check.
const char* content_damage() {
    return nullptr;
}

std::int16_t main() {
    draw_test_card();
    pc::hide_cursor();
    for (;;) {
        const std::uint8_t byte = pc::read_key_byte();
        if (byte == 0) {
            note_key("0 " + std::to_string(pc::read_key_byte()));
            continue;
        }
        note_key(std::to_string(byte));
        switch (byte) {
            case 'q':
                farewell();
                return 0;
            case 'e':
                return 3;
            case 'f':
                fatal_error(MESSAGE_NO_SLOT);
            case 's':
                scroll_up();
                break;
            case 'S':
                scroll_down();
                break;
            case 'c':
                pc::normal_cursor();
                pc::goto_xy(10, 23);
                break;
            case 'h':
                pc::hide_cursor();
                break;
            case 'b':
                pc::put_console_char(7);
                break;
            case 'd':
                pc::delay_ms(300);
                break;
            case 'o':
                pc::std_print("hello from the probe\n");
                break;
            case 'x':
                std::abort();
            case 'm':
                mouse_loop();
                break;
            default:
                break;
        }
    }
}

}  // namespace qordox
