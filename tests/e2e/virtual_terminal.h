// A terminal in memory (libvterm, 80x25 by default, xterm-like, UTF-8, with an alternate
// screen): it takes a program's output and shows what a real terminal would, cell by cell, and
// it makes the input bytes that a terminal sends for keys and the mouse, in the modes the
// program turned on. Rows and columns are 1-based, as on the PC screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <vterm.h>

#include "e2e/erase_splitter.h"

namespace test::e2e {

// Keys as a terminal sends them (through libvterm's own encoding).
enum class Key {
    enter,
    escape,
    tab,
    backspace,
    up,
    down,
    left,
    right,
    home,
    end,
    page_up,
    page_down,
    insert,
    del,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
};

enum Modifier : int { NONE = 0, SHIFT = 1, ALT = 2, CTRL = 4 };

struct Colour {
    enum class Kind : std::uint8_t { default_colour, indexed, rgb };
    Kind kind = Kind::default_colour;
    int index = 0;                              // indexed
    std::uint8_t red = 0, green = 0, blue = 0;  // rgb
    // The PC colour (0..15) it stands for: exact VGA RGB, the 256-colour index, or the ANSI
    // index; a default colour counts as 7 (foreground) or 0 (background); -1 for none.
    int pc_colour(bool foreground) const;
};

struct TerminalCell {
    char32_t ch = U' ';  // an empty cell reads as a space
    Colour fg, bg;
    bool blink = false;
    bool bold = false;
    bool reverse = false;
    int width = 1;
    // The PC attribute byte (fg | bg << 4 | blink << 7), -1 when the colours are not PC ones
    // (or the background is bright, which a PC cell cannot have). With `bright_backgrounds`,
    // as the PC's switch of bright backgrounds reads it: fg | bg << 4 with bg 0..15, -1 for a
    // cell that blinks.
    int pc_attr(bool bright_backgrounds = false) const;
};

struct CursorState {
    int col = 1;
    int row = 1;
    bool visible = true;
    bool underline = false;  // shape: underline (else block or bar)
    bool blinking = false;
    int decscusr = 1;  // the shape and blink as DECSCUSR numbers them (1 blinking block .. 6)
};

// What the terminal in memory can do, to stand for terminals that lack some of it.
struct TerminalFeatures {
    // Erases and scrolls fill with the pen's background (bce); without it, with the default
    // background, as kitty and GNU screen do.
    bool background_erase = true;
    // An alternate screen; without it (GNU screen's default, the Linux console) mode 1049 only
    // saves and restores the cursor.
    bool alt_screen = true;
    // Tells the cursor's shape when asked (DECRQSS); without it, as konsole and alacritty, the
    // question goes unanswered.
    bool tells_cursor_shape = true;
    // The shape the user set before the program ran (DECSCUSR), 0 for the terminal's default.
    int cursor_shape_at_start = 0;
};

class VirtualTerminal {
  public:
    explicit VirtualTerminal(int cols = 80, int rows = 25, TerminalFeatures features = {});
    ~VirtualTerminal();
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    // Shows the program's output.
    void write(std::string_view bytes);
    void resize(int cols, int rows);
    int cols() const { return cols_; }
    int rows() const { return rows_; }

    // --- What it shows ---
    TerminalCell cell(int col, int row) const;
    // The characters of a row (UTF-8), `first_col`..`last_col` (0: the last column).
    std::string row_text(int row, int first_col = 1, int last_col = 0) const;
    // Every row, each ending in "\n", trailing blanks kept.
    std::string screen_text() const;
    // PC attributes of a row as hex bytes ("1E1E..."), "??" where a cell has none; the same
    // form as test::row_attrs of the scripted tests.
    std::string row_attrs(int row, int first_col = 1, int last_col = 0,
                          bool bright_backgrounds = false) const;
    // Blink of a row as '*' (blinking) and '.' characters.
    std::string row_blink(int row, int first_col = 1, int last_col = 0) const;
    CursorState cursor() const;
    bool alt_screen() const { return alt_screen_; }
    // Mouse reporting the program turned on: 0 none, 1 clicks, 2 drag, 3 any motion.
    int mouse_mode() const { return mouse_mode_; }
    int bells() const { return bells_; }
    // Lines pushed off the top of the normal screen, oldest first.
    const std::vector<std::string>& scrollback() const { return scrollback_; }

    // --- What it sends (bytes for the program's input) ---
    std::string key(Key key, int modifiers = NONE);
    std::string text(std::string_view utf8);
    // The pointer moved to (col, row); nothing unless the program turned reporting on.
    std::string mouse_move(int col, int row);
    // Wheel notches: negative up, positive down.
    std::string wheel(int notches);
    // Replies to the program's queries (device attributes, say), not yet sent.
    std::string take_replies();

  private:
    static int on_settermprop(VTermProp prop, VTermValue* value, void* user);
    static int on_bell(void* user);
    static int on_pushline(int cols, const VTermScreenCell* cells, void* user);
    static void on_output(const char* bytes, std::size_t length, void* user);
    TerminalCell read_cell(const VTermScreenCell& raw) const;
    void feed(std::string_view bytes);
    // An erasing control with the default background, the pen's own set back after it.
    void feed_erasing_without_bce(std::string_view control);

    VTerm* vt_;
    VTermScreen* screen_;
    int cols_;
    int rows_;
    TerminalFeatures features_;
    EraseSplitter splitter_;
    bool alt_screen_ = false;
    int mouse_mode_ = 0;
    bool cursor_visible_ = true;
    int cursor_shape_ = 1;
    bool cursor_blink_ = false;
    int bells_ = 0;
    std::vector<std::string> scrollback_;
    std::string output_;
};

}  // namespace test::e2e
