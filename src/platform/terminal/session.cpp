#include "platform/terminal/session.h"

#include <signal.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/code_page.h"
#include "platform/posix/fd_io.h"
#include "platform/video_memory.h"
#include "platform/vt/last_screen.h"
#include "platform/vt/output_buffer.h"

namespace pc::terminal::session {
namespace {

constexpr const char* STANDARD_ENTER_ALT_SCREEN = "\x1b[?1049h";
constexpr const char* STANDARD_LEAVE_ALT_SCREEN = "\x1b[?1049l";

struct State {
    int fd = -1;
    termios original{};
    termios program{};
    std::string enter;
    std::string restore;
    std::string restore_with_cursor_style;
    std::unique_ptr<vt::SgrTable> sgr;
    std::unique_ptr<vt::GlyphTable> glyphs;
    std::unique_ptr<vt::OutputBuffer> last_screen;
};

State state;
std::atomic<bool> is_entered{false};
std::atomic<bool> has_left{false};
std::atomic<bool> cursor_style_set{false};
// What gives the cursor's shape back, where a signal handler can read it: the length is 0
// while the bytes change.
char cursor_reset[32] = {};
std::atomic<std::size_t> cursor_reset_length{0};

static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

std::string enter_string(const Setup& setup) {
    std::string s;
    if (setup.alt_screen) {
        s += setup.enter_alt_screen.empty() ? STANDARD_ENTER_ALT_SCREEN : setup.enter_alt_screen;
    }
    s += setup.keypad_on;
    s += "\x1b[?7l";   // no autowrap: writing the last column never scrolls
    s += "\x1b[?25l";  // the cursor hidden until a frame shows it
    if (setup.mouse) {
        s += "\x1b[?1003h\x1b[?1006h";
    }
    return s;
}

std::string restore_string(const Setup& setup, bool cursor_style_changed) {
    // CAN ends any sequence a signal cut short; then pen, scroll region, modes, screen.
    std::string s = "\x18\x1b[m\x1b[r";
    if (setup.mouse) {
        s += "\x1b[?1006l\x1b[?1003l";
    }
    if (cursor_style_changed) {
        s += setup.cursor_style_reset;
    }
    s += setup.keypad_off;
    s += "\x1b[?25h\x1b[?7h";
    // Cleared in the default colours first: where the alternate screen is missing or ignored,
    // this is the screen the shell comes back to.
    s += "\x1b[H\x1b[2J";
    if (setup.alt_screen) {
        s += setup.leave_alt_screen.empty() ? STANDARD_LEAVE_ALT_SCREEN : setup.leave_alt_screen;
    }
    return s;
}

void prepare(const Setup& setup) {
    state.fd = setup.fd;
    state.original = setup.original;
    state.program = setup.program;
    state.enter = enter_string(setup);
    state.restore = restore_string(setup, false);
    set_cursor_style_reset(setup.cursor_style_reset);
    state.sgr = std::make_unique<vt::SgrTable>(setup.colours);
    state.glyphs = std::make_unique<vt::GlyphTable>(setup.charset);
    state.last_screen = std::make_unique<vt::OutputBuffer>(vt::MAX_LAST_SCREEN_BYTES);
}

void enter() {
    if (state.fd < 0 || has_left.load()) {
        return;
    }
    tcsetattr(state.fd, TCSANOW, &state.program);
    posix::write_fully(state.fd, state.enter);
    is_entered.store(true);
}

void suspend() {
    if (state.fd < 0 || !is_entered.exchange(false)) {
        return;
    }
    if (cursor_style_set.exchange(false)) {
        posix::write_fully(state.fd, "\x18");  // ends any sequence a signal cut short
        posix::write_fully(state.fd, std::string_view(cursor_reset, cursor_reset_length.load()));
    }
    posix::write_fully(state.fd, state.restore);
    // Also drops input that was never read (mouse reports still on their way, say).
    tcsetattr(state.fd, TCSAFLUSH, &state.original);
}

void leave() {
    if (state.fd < 0 || has_left.exchange(true)) {
        return;
    }
    suspend();
    // Room for the shell's prompt below the rows, on the terminal's height now.
    int rows = PAGE_ROWS;
    winsize size{};
    if (ioctl(state.fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) {
        rows = size.ws_row - 1;
    }
    // In the page the screen's codes are in (selected before the first frame); building the
    // table allocates nothing.
    if (&state.glyphs->page() != &selected_code_page()) {
        *state.glyphs = vt::GlyphTable(state.glyphs->charset(), selected_code_page());
    }
    state.last_screen->clear();
    vt::encode_last_screen(visible_page(), bright_backgrounds(), *state.sgr, *state.glyphs,
                           *state.last_screen, rows);
    posix::write_fully(state.fd, state.last_screen->view());
}

bool entered() {
    return is_entered.load();
}

void note_cursor_style(bool program_shape) {
    cursor_style_set.store(program_shape);
}

void set_cursor_style_reset(std::string_view reset) {
    if (reset.size() >= sizeof cursor_reset) {
        return;
    }
    cursor_reset_length.store(0);
    std::copy(reset.begin(), reset.end(), cursor_reset);
    cursor_reset_length.store(reset.size());
}

}  // namespace pc::terminal::session
