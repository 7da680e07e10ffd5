#include "input/line_editor.h"

#include <cstring>

#include "input/key_set.h"
#include "input/keys.h"
#include "input/read_key.h"
#include "input/typed_text.h"
#include "platform/console.h"
#include "screen/text_screen.h"
#include "screen/toolkit_settings.h"
#include "screen/window.h"

namespace qordox {
namespace {

// Enter, Backspace, Esc and every code 32..126 (the S changes nothing: the range covers it).
constexpr KeySet EDIT_ORDINARY_KEYS =
    "\r\b\x1bS .."
    "~";
// The same, and code page 437's codes 128..254 (128, the range strictly between, 254).
constexpr KeySet EDIT_ORDINARY_KEYS_CODE_PAGE =
    "\r\b\x1bS .."
    "~\x80.."
    "\xFE";
// F1..F6, Up, PgUp, Down, PgDn, then Home, Left, Right, End, Del.
constexpr KeySet EDIT_EXTENDED_KEYS =
    ";..@HIPQ"
    "GKMOS";
// The keys that end the edit when they come first.
constexpr KeySet FIRST_KEY_ORDINARY_ENDS = "\r\x1b";
constexpr KeySet FIRST_KEY_EXTENDED_ENDS = ";..@HIPQ";

constexpr std::int16_t MAX_FIELD_WIDTH = 80;

KeySet edit_ordinary_keys() {
    return typed_text == TypedText::code_page ? EDIT_ORDINARY_KEYS_CODE_PAGE : EDIT_ORDINARY_KEYS;
}

KeyPress read_edit_key() {
    return read_key_press(edit_ordinary_keys(), EDIT_EXTENDED_KEYS, false);
}

bool is_ordinary(KeyPress key, KeyCode code) {
    return !key.extended && key.code == code;
}

bool ends_edit_at_once(KeyPress key) {
    if (key.extended) {
        return key_in_set(static_cast<KeyCode>(key.code - EXTENDED_KEY_BASE),
                          FIRST_KEY_EXTENDED_ENDS) != 0;
    }
    return key_in_set(key.code, FIRST_KEY_ORDINARY_ENDS) != 0;
}

// One edit: the editor's own copy of the text and the cursor index within it.
class LineEdit {
  public:
    LineEdit(Window& window, const char* buffer, std::int16_t col, std::int16_t row,
             std::int16_t width)
        : window_(window), col_(col), row_(row), width_(width) {
        std::strncpy(text_, buffer, MAX_FIELD_WIDTH);
        text_[MAX_FIELD_WIDTH] = '\0';
    }

    const char* text() const { return text_; }

    void draw_field() { window_.put_text_padded(text_, col_, row_, width_, 0); }

    void place_cursor() { window_.move_to(static_cast<std::int16_t>(col_ + pos_), row_); }

    void handle(KeyPress key) {
        if (!key.extended) {
            if (key.code == KEY_BACKSPACE) {
                backspace();
            } else {
                type(static_cast<char>(key.code));
            }
            return;
        }
        switch (key.code) {
            case KEY_HOME:
                pos_ = 0;
                break;
            case KEY_LEFT:
                pos_ = pos_ > 0 ? static_cast<std::int16_t>(pos_ - 1) : pos_;
                break;
            case KEY_RIGHT:
                if (pos_ < length() && pos_ < width_ - 1) {
                    ++pos_;
                }
                break;
            case KEY_END:
                pos_ = length() < width_ ? length() : static_cast<std::int16_t>(width_ - 1);
                break;
            case KEY_DEL:
                remove_at(pos_);
                draw_field();
                break;
            default:  // F1..F6, Up, PgUp, Down, PgDn: nothing
                break;
        }
    }

  private:
    std::int16_t length() const { return static_cast<std::int16_t>(std::strlen(text_)); }

    // Stores the character at the cursor and ends the text behind it. When that drops characters
    // the whole field is redrawn, so the screen never shows text the field no longer holds.
    void type(char ch) {
        const bool drops_characters = pos_ + 1 < length();
        text_[pos_] = ch;
        text_[pos_ + 1] = '\0';
        if (drops_characters) {
            draw_field();
        } else {
            window_.put_char(static_cast<std::uint8_t>(ch), 0, row_);
        }
        if (pos_ < width_ - 1) {
            ++pos_;
        }
    }

    void backspace() {
        if (pos_ == 0) {
            return;
        }
        --pos_;
        remove_at(pos_);
        draw_field();
    }

    void remove_at(std::int16_t at) {
        const std::int16_t len = length();
        if (at < len) {
            std::memmove(text_ + at, text_ + at + 1, static_cast<std::size_t>(len - at));
        }
    }

    Window& window_;
    std::int16_t col_;
    std::int16_t row_;
    std::int16_t width_;
    std::int16_t pos_ = 0;
    char text_[MAX_FIELD_WIDTH + 1];
};

std::int16_t field_width(std::int16_t width) {
    if (width < 1) {
        return 1;
    }
    return width > MAX_FIELD_WIDTH ? MAX_FIELD_WIDTH : width;
}

}  // namespace

std::int16_t has_control_char(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        if (!is_typed_char(static_cast<std::uint8_t>(*p))) {
            return 1;
        }
    }
    return 0;
}

char* pad_with_spaces(char* buffer, std::int16_t length) {
    const auto current = static_cast<std::int32_t>(std::strlen(buffer));
    if (current < length) {
        std::memset(buffer + current, ' ', static_cast<std::size_t>(length - current));
        buffer[length] = '\0';
    }
    return buffer;
}

std::int16_t edit_line(Window& window, char* buffer, std::int16_t col, std::int16_t row,
                       std::int16_t width, std::int16_t pad) {
    width = field_width(width);
    pc::normal_cursor();
    window.attr = make_attr(input_fg, input_bg);
    if (has_control_char(buffer) != 0) {
        buffer[0] = '\0';
    }
    LineEdit edit(window, buffer, col, row, width);
    edit.draw_field();
    edit.place_cursor();

    KeyPress key = read_edit_key();
    if (!ends_edit_at_once(key)) {
        while (!is_ordinary(key, KEY_ENTER) && !is_ordinary(key, KEY_ESC)) {
            edit.handle(key);
            edit.place_cursor();
            key = read_edit_key();
        }
    }
    if (is_ordinary(key, KEY_ENTER)) {
        std::strcpy(buffer, edit.text());
    }
    if (pad != 0) {
        pad_with_spaces(buffer, width);
    }
    window.attr = make_attr(window.fg, window.bg);
    pc::hide_cursor();
    return is_ordinary(key, KEY_ESC) ? 0 : 1;
}

}  // namespace qordox
