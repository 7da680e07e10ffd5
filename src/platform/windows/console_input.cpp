#include "platform/windows/console_input.h"

#include "platform/code_page.h"
#include "platform/scan_codes.h"

namespace pc::windows {
namespace {

constexpr std::uint16_t VK_SHIFT_KEY = 0x10;
constexpr std::uint16_t VK_CONTROL_KEY = 0x11;
constexpr std::uint16_t VK_MENU_KEY = 0x12;
constexpr std::uint16_t VK_CAPITAL_KEY = 0x14;
constexpr std::uint16_t VK_LWIN_KEY = 0x5B;
constexpr std::uint16_t VK_RWIN_KEY = 0x5C;
constexpr std::uint16_t VK_NUMLOCK_KEY = 0x90;
constexpr std::uint16_t VK_SCROLL_KEY = 0x91;

bool modifier_alone(std::uint16_t vk) {
    switch (vk) {
        case VK_SHIFT_KEY:
        case VK_CONTROL_KEY:
        case VK_MENU_KEY:
        case VK_CAPITAL_KEY:
        case VK_LWIN_KEY:
        case VK_RWIN_KEY:
        case VK_NUMLOCK_KEY:
        case VK_SCROLL_KEY:
            return true;
        default:
            return false;
    }
}

// Alt held, and not as AltGr (which Windows reports as right Alt with left Ctrl).
bool alt_held(std::uint32_t state) {
    if ((state & control::LEFT_ALT) != 0) {
        return true;
    }
    return (state & control::RIGHT_ALT) != 0 && (state & control::LEFT_CTRL) == 0;
}

// The PC scan code of an extended key, or 0 when the key is none the PC's table has.
std::uint8_t extended_scan(std::uint16_t console_scan) {
    if (console_scan >= scan::F1 && console_scan <= scan::F10) {
        return static_cast<std::uint8_t>(console_scan);
    }
    switch (console_scan) {
        case scan::HOME:
        case scan::UP:
        case scan::PGUP:
        case scan::LEFT:
        case scan::RIGHT:
        case scan::END:
        case scan::DOWN:
        case scan::PGDN:
        case scan::INS:
        case scan::DEL:
            return static_cast<std::uint8_t>(console_scan);
        case CONSOLE_SCAN_F11:
            return scan::F11;
        case CONSOLE_SCAN_F12:
            return scan::F12;
        default:
            return 0;
    }
}

// The key bytes of one press, before its repeat count.
std::string one_press(const ConsoleKey& key) {
    if (key.virtual_key == virtual_key::ESCAPE) {
        return ordinary_key(KEY_ESC_BYTE);  // some consoles give Esc no character
    }
    if (key.character == KEY_TAB_BYTE && (key.control_state & control::SHIFT) != 0) {
        return extended_key(scan::SHIFT_TAB);
    }
    const char16_t ch = key.character;
    if (ch == 0) {
        const std::uint8_t code = extended_scan(key.scan_code);
        return code != 0 ? extended_key(code) : std::string();
    }
    if (ch < 0x20) {
        return ordinary_key(static_cast<std::uint8_t>(ch));  // Enter, Tab, Ctrl+letter
    }
    if (ch >= 0xD800 && ch <= 0xDFFF) {
        return {};  // half of a character beyond the BMP: no code page holds one
    }
    // Typed text is read in the PC's selected page, as the reader's document is written in it.
    const int code = selected_code_page().code_of(ch);
    // Pictures of control codes (a typed U+263A, say) would act as control keys: dropped.
    if (code >= 0x20 && code != 0x7F) {
        return ordinary_key(static_cast<std::uint8_t>(code));
    }
    return {};
}

// Whole notches of `delta` (positive: turned away from the user), the rest kept in `rest`.
int notches(int delta, int& rest) {
    rest += delta;
    const int whole = rest / ConsoleMouseMotion::WHEEL_DELTA_PER_NOTCH;
    rest -= whole * ConsoleMouseMotion::WHEEL_DELTA_PER_NOTCH;
    return whole;
}

}  // namespace

std::string pc_key_bytes(const ConsoleKey& key) {
    if (!key.down || modifier_alone(key.virtual_key) || alt_held(key.control_state)) {
        return {};
    }
    const std::string press = one_press(key);
    std::string bytes;
    for (int i = 0; i < (key.repeat == 0 ? 1 : key.repeat); ++i) {
        bytes += press;
    }
    return bytes;
}

MouseMotion ConsoleMouseMotion::feed(const ConsoleMouse& event) {
    MouseMotion motion;
    const int delta = static_cast<std::int16_t>(event.button_state >> 16);
    if ((event.event_flags & mouse_flag::WHEELED) != 0) {
        motion.vertical = -notches(delta, wheel_rest_) * WHEEL_NOTCH_MICKEYS;
        return motion;
    }
    if ((event.event_flags & mouse_flag::HWHEELED) != 0) {
        motion.horizontal = notches(delta, hwheel_rest_) * WHEEL_NOTCH_MICKEYS;
        return motion;
    }
    if (placed_) {
        motion.horizontal = (event.col - col_) * MICKEYS_PER_CELL;
        motion.vertical = (event.row - row_) * MICKEYS_PER_CELL;
    }
    placed_ = true;
    col_ = event.col;
    row_ = event.row;
    return motion;
}

}  // namespace pc::windows
