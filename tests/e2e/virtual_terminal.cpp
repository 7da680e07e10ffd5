/*
 * Plays the part of the terminal in memory, on top of libvterm: a program's output becomes a
 * screen that tests can read, and keys, text and mouse actions become the bytes a terminal would
 * send. Output enters through `write`, and libvterm's callbacks record modes, bells and
 * scrolled-off lines on the way. The row readers all go through `cell`, which counts columns and
 * rows from 1 where libvterm counts from 0. Bytes for the program collect in `output_` until
 * `take_replies` empties it, so an answer still waiting there leaves with the next key or mouse
 * action.
 */
#include "e2e/virtual_terminal.h"

#include <cstdio>

#include "e2e/pc_palette.h"

namespace test::e2e {
namespace {

// The first byte tells the length and each further byte carries six bits: U+00E9 has 3 above its
// low six bits and 0x29 in them, which gives C3 A9.
std::string utf8(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
    return out;
}

Colour read_colour(const VTermColor& c, bool foreground) {
    Colour colour;
    // This test must come first: a default colour in libvterm also carries an indexed or RGB
    // value, and would otherwise pass for one that the program had set.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) {
        return colour;
    }
    if (VTERM_COLOR_IS_INDEXED(&c)) {
        colour.kind = Colour::Kind::indexed;
        colour.index = c.indexed.idx;
    } else {
        colour.kind = Colour::Kind::rgb;
        colour.red = c.rgb.red;
        colour.green = c.rgb.green;
        colour.blue = c.rgb.blue;
    }
    return colour;
}

VTermKey vterm_key(Key key) {
    switch (key) {
        case Key::enter:
            return VTERM_KEY_ENTER;
        case Key::escape:
            return VTERM_KEY_ESCAPE;
        case Key::tab:
            return VTERM_KEY_TAB;
        case Key::backspace:
            return VTERM_KEY_BACKSPACE;
        case Key::up:
            return VTERM_KEY_UP;
        case Key::down:
            return VTERM_KEY_DOWN;
        case Key::left:
            return VTERM_KEY_LEFT;
        case Key::right:
            return VTERM_KEY_RIGHT;
        case Key::home:
            return VTERM_KEY_HOME;
        case Key::end:
            return VTERM_KEY_END;
        case Key::page_up:
            return VTERM_KEY_PAGEUP;
        case Key::page_down:
            return VTERM_KEY_PAGEDOWN;
        case Key::insert:
            return VTERM_KEY_INS;
        case Key::del:
            return VTERM_KEY_DEL;
        default:
            // Whatever is not listed above is taken as a function key, by its distance from `f1`:
            // `f5` gives 4 + 1, function key 5. The function keys must therefore stay in unbroken
            // order in `Key`.
            return static_cast<VTermKey>(
                VTERM_KEY_FUNCTION(static_cast<int>(key) - static_cast<int>(Key::f1) + 1));
    }
}

VTermModifier vterm_modifiers(int modifiers) {
    int m = VTERM_MOD_NONE;
    if (modifiers & SHIFT) {
        m |= VTERM_MOD_SHIFT;
    }
    if (modifiers & ALT) {
        m |= VTERM_MOD_ALT;
    }
    if (modifiers & CTRL) {
        m |= VTERM_MOD_CTRL;
    }
    return static_cast<VTermModifier>(m);
}

}  // namespace

int Colour::pc_colour(bool foreground) const {
    switch (kind) {
        case Kind::default_colour:
            // The PC's usual light grey on black stands in for the terminal's own default colours.
            return foreground ? 7 : 0;
        case Kind::indexed:
            return pc_colour_of_index(index);
        case Kind::rgb:
            break;
    }
    return pc_colour_of_rgb(red, green, blue);
}

// Packs a cell into a PC attribute byte, or gives -1 when none can express it. Foreground 14 on
// background 1 is 1E, and 9E when it blinks. The top bit has one meaning at a time: with
// `bright_backgrounds` it belongs to the background and a blinking cell has no attribute;
// otherwise it means blinking, and a background above 7 has none.
int TerminalCell::pc_attr(bool bright_backgrounds) const {
    const int f = fg.pc_colour(true);
    const int b = bg.pc_colour(false);
    if (f < 0 || b < 0) {
        return -1;
    }
    if (bright_backgrounds) {
        return blink ? -1 : f | b << 4;
    }
    return b > 7 ? -1 : f | (b << 4) | (blink ? 0x80 : 0);
}

VirtualTerminal::VirtualTerminal(int cols, int rows, TerminalFeatures features)
    : vt_(vterm_new(rows, cols)), cols_(cols), rows_(rows), features_(features) {
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, on_output, this);
    screen_ = vterm_obtain_screen(vt_);
    // Static because libvterm keeps the pointer and does not copy the table. The entries go by
    // position, so an unused callback needs its null.
    static const VTermScreenCallbacks callbacks = {
        nullptr, nullptr, nullptr, on_settermprop, on_bell, nullptr, on_pushline, nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, features_.alt_screen ? 1 : 0);
    // The reset reports the starting properties, such as a visible cursor, through
    // `on_settermprop`, so the callbacks must be set before it.
    vterm_screen_reset(screen_, 1);
    // Sets the user's own cursor shape before the program writes anything: 6, a steady bar, is fed
    // as ESC [ 6 SP q. Zero leaves libvterm's shape.
    if (features_.cursor_shape_at_start != 0) {
        write("\x1b[" + std::to_string(features_.cursor_shape_at_start) + " q");
    }
}

VirtualTerminal::~VirtualTerminal() {
    // This also frees the screen layer, which belongs to the terminal object.
    vterm_free(vt_);
}

void VirtualTerminal::write(std::string_view bytes) {
    if (features_.background_erase) {
        feed(bytes);
    } else {
        // libvterm erases with the current background. To act as a terminal that does not, the
        // output is cut up so that each erasing piece can be played with the default background.
        splitter_.split(bytes, [this](std::string_view piece, bool erases) {
            if (erases) {
                feed_erasing_without_bce(piece);
            } else {
                feed(piece);
            }
        });
    }
    vterm_screen_flush_damage(screen_);
}

void VirtualTerminal::feed(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
}

void VirtualTerminal::feed_erasing_without_bce(std::string_view control) {
    VTermValue background{};
    // The background must be read before the next line resets it, or there would be nothing left
    // to put back.
    vterm_state_get_penattr(vterm_obtain_state(vt_), VTERM_ATTR_BACKGROUND, &background);
    feed("\x1b[49m");
    feed(control);
    const VTermColor& c = background.color;
    char sgr[32] = "";
    // The reset above has already left the default in force, so there is nothing to restore.
    if (VTERM_COLOR_IS_DEFAULT_BG(&c)) {
        return;
    }
    if (VTERM_COLOR_IS_INDEXED(&c)) {
        std::snprintf(sgr, sizeof sgr, "\x1b[48;5;%dm", c.indexed.idx);
    } else {
        // The longest form, with three values of 255, takes 19 characters and the closing zero,
        // well within the buffer.
        std::snprintf(sgr, sizeof sgr, "\x1b[48;2;%d;%d;%dm", c.rgb.red, c.rgb.green, c.rgb.blue);
    }
    feed(sgr);
}

void VirtualTerminal::resize(int cols, int rows) {
    // `cell` and the row readers take their limits from these members, so they must change
    // together with libvterm's size.
    cols_ = cols;
    rows_ = rows;
    vterm_set_size(vt_, rows, cols);
}

int VirtualTerminal::on_settermprop(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<VirtualTerminal*>(user);
    switch (prop) {
        case VTERM_PROP_ALTSCREEN:
            self->alt_screen_ = value->boolean != 0;
            break;
        case VTERM_PROP_MOUSE:
            self->mouse_mode_ = value->number;
            break;
        case VTERM_PROP_CURSORVISIBLE:
            self->cursor_visible_ = value->boolean != 0;
            break;
        case VTERM_PROP_CURSORSHAPE:
            self->cursor_shape_ = value->number;
            break;
        case VTERM_PROP_CURSORBLINK:
            self->cursor_blink_ = value->boolean != 0;
            break;
        default:
            break;
    }
    // A return of 0 would tell libvterm to refuse the change, so properties that are not tracked
    // here are accepted too.
    return 1;
}

int VirtualTerminal::on_bell(void* user) {
    ++static_cast<VirtualTerminal*>(user)->bells_;
    return 1;
}

// Receives a line as it leaves the top of the screen. Blanks at its end are cut, and a wholly
// blank line is still kept, as an empty string.
int VirtualTerminal::on_pushline(int cols, const VTermScreenCell* cells, void* user) {
    auto* self = static_cast<VirtualTerminal*>(user);
    std::string line;
    for (int c = 0; c < cols; ++c) {
        line += utf8(self->read_cell(cells[c]).ch);
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    self->scrollback_.push_back(line);
    return 1;
}

void VirtualTerminal::on_output(const char* bytes, std::size_t length, void* user) {
    static_cast<VirtualTerminal*>(user)->output_.append(bytes, length);
}

TerminalCell VirtualTerminal::read_cell(const VTermScreenCell& raw) const {
    TerminalCell cell;
    const std::uint32_t ch = raw.chars[0];
    // An empty cell holds 0 and the second half of a wide character holds -1. Both read as a
    // space, so every column gives exactly one character.
    cell.ch = ch == 0 || ch == static_cast<std::uint32_t>(-1) ? U' ' : static_cast<char32_t>(ch);
    cell.fg = read_colour(raw.fg, true);
    cell.bg = read_colour(raw.bg, false);
    cell.blink = raw.attrs.blink != 0;
    cell.bold = raw.attrs.bold != 0;
    cell.reverse = raw.attrs.reverse != 0;
    cell.width = static_cast<unsigned char>(raw.width);
    return cell;
}

TerminalCell VirtualTerminal::cell(int col, int row) const {
    VTermScreenCell raw{};
    // A place off the screen gives a default cell instead of an error, so a range that is too wide
    // still gives one entry per column.
    if (col < 1 || col > cols_ || row < 1 || row > rows_ ||
        !vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &raw)) {
        return TerminalCell{};
    }
    return read_cell(raw);
}

std::string VirtualTerminal::row_text(int row, int first_col, int last_col) const {
    std::string text;
    // A `last_col` of 0 means the right edge. Columns are not bytes: a character beyond ASCII
    // takes several bytes in the result.
    for (int col = first_col; col <= (last_col == 0 ? cols_ : last_col); ++col) {
        text += utf8(cell(col, row).ch);
    }
    return text;
}

std::string VirtualTerminal::screen_text() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) {
        text += row_text(row) + "\n";
    }
    return text;
}

std::string VirtualTerminal::row_attrs(int row, int first_col, int last_col,
                                       bool bright_backgrounds) const {
    std::string text;
    for (int col = first_col; col <= (last_col == 0 ? cols_ : last_col); ++col) {
        const int attr = cell(col, row).pc_attr(bright_backgrounds);
        static const char DIGITS[] = "0123456789ABCDEF";
        // A cell with no PC attribute becomes two question marks, so each cell keeps its two
        // characters and later ones stay in place.
        text += attr >= 0 ? std::string{DIGITS[attr >> 4], DIGITS[attr & 15]} : "??";
    }
    return text;
}

std::string VirtualTerminal::row_blink(int row, int first_col, int last_col) const {
    std::string text;
    for (int col = first_col; col <= (last_col == 0 ? cols_ : last_col); ++col) {
        text.push_back(cell(col, row).blink ? '*' : '.');
    }
    return text;
}

CursorState VirtualTerminal::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    CursorState cursor;
    cursor.col = pos.col + 1;
    cursor.row = pos.row + 1;
    cursor.visible = cursor_visible_;
    cursor.underline = cursor_shape_ == VTERM_PROP_CURSORSHAPE_UNDERLINE;
    cursor.blinking = cursor_blink_;
    // DECSCUSR numbers the shapes in pairs, the blinking one first: a blinking underline is 3 and
    // a steady one 4, a blinking bar 5 and a steady one 6.
    const int steady = cursor_blink_ ? 0 : 1;
    cursor.decscusr = cursor_shape_ == VTERM_PROP_CURSORSHAPE_UNDERLINE  ? 3 + steady
                      : cursor_shape_ == VTERM_PROP_CURSORSHAPE_BAR_LEFT ? 5 + steady
                                                                         : 1 + steady;
    return cursor;
}

std::string VirtualTerminal::key(Key key, int modifiers) {
    // libvterm picks the bytes by the modes the program has set, so the same arrow key can give
    // different sequences at different times.
    vterm_keyboard_key(vt_, vterm_key(key), vterm_modifiers(modifiers));
    return take_replies();
}

std::string VirtualTerminal::text(std::string_view utf8_text) {
    std::size_t i = 0;
    while (i < utf8_text.size()) {
        const auto lead = static_cast<unsigned char>(utf8_text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Strips the length marks from the first byte; the loop then adds six bits a byte. C3 A9
        // starts as 3 and becomes 0xE9. The text must be valid UTF-8, and a character cut off at
        // its end is read no further than the text goes.
        char32_t ch = length == 1   ? lead
                      : length == 2 ? (lead & 0x1F)
                      : length == 3 ? (lead & 0x0F)
                                    : (lead & 0x07);
        for (int k = 1; k < length && i + k < utf8_text.size(); ++k) {
            ch = (ch << 6) | (static_cast<unsigned char>(utf8_text[i + k]) & 0x3F);
        }
        vterm_keyboard_unichar(vt_, ch, VTERM_MOD_NONE);
        i += static_cast<std::size_t>(length);
    }
    return take_replies();
}

std::string VirtualTerminal::mouse_move(int col, int row) {
    // Gives bytes only while the program has motion reporting on, and only when the position
    // changes.
    vterm_mouse_move(vt_, row - 1, col - 1, VTERM_MOD_NONE);
    return take_replies();
}

std::string VirtualTerminal::wheel(int notches) {
    // Terminals report the wheel as buttons, 4 for up and 5 for down. Each notch is a press with
    // no release, so -2 gives two presses of button 4, and 0 gives nothing.
    const int button = notches < 0 ? 4 : 5;
    std::string bytes;
    for (int n = 0; n < (notches < 0 ? -notches : notches); ++n) {
        vterm_mouse_button(vt_, button, true, VTERM_MOD_NONE);
        bytes += take_replies();
    }
    return bytes;
}

std::string VirtualTerminal::take_replies() {
    std::string bytes;
    bytes.swap(output_);
    if (!features_.tells_cursor_shape) {  // drops every device control string
        // The answer about the cursor's shape is such a string, from ESC P to ESC \, so removing
        // it makes a terminal that does not tell. Bytes on either side stay and close up; a string
        // without its end is dropped with all that follows it.
        for (std::size_t start; (start = bytes.find("\x1bP")) != std::string::npos;) {
            const std::size_t end = bytes.find("\x1b\\", start + 2);
            bytes.erase(start, end == std::string::npos ? std::string::npos : end + 2 - start);
        }
    }
    return bytes;
}

}  // namespace test::e2e
