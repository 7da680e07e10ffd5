#include "platform/windows/windows_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/presenting.h"
#include "platform/program.h"
#include "platform/small_terminal_notice.h"
#include "platform/windows/console_cells.h"
#include "platform/windows/console_session.h"
#include "platform/windows/program_name.h"
#include "platform/windows/wide_text.h"

namespace pc::windows {
namespace {

static_assert(control::RIGHT_ALT == RIGHT_ALT_PRESSED && control::LEFT_ALT == LEFT_ALT_PRESSED &&
              control::RIGHT_CTRL == RIGHT_CTRL_PRESSED &&
              control::LEFT_CTRL == LEFT_CTRL_PRESSED && control::SHIFT == SHIFT_PRESSED &&
              virtual_key::ESCAPE == VK_ESCAPE);
static_assert(mouse_flag::MOVED == MOUSE_MOVED && mouse_flag::WHEELED == MOUSE_WHEELED &&
              mouse_flag::HWHEELED == MOUSE_HWHEELED);
static_assert(PC_ATTR_BIT7 == BACKGROUND_INTENSITY);

// The exit status of a program ended by Ctrl-Break or by closing its window, as Windows gives it.
constexpr DWORD CONTROL_EXIT_STATUS = 0xC000013A;  // STATUS_CONTROL_C_EXIT
constexpr DWORD CURSOR_SIZE_PERCENT = 25;
// How long a console is given to draw a change of its buffer's size before the cursor is hidden
// (see take_window_size).
constexpr std::uint64_t CURSOR_SETTLE_MS = 50;
constexpr DWORD INPUT_RECORDS_AT_ONCE = 64;
constexpr CHAR_INFO BLANK{{L' '}, 0x07};

BOOL WINAPI control_handler(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            windows_host().leave();
            ExitProcess(CONTROL_EXIT_STATUS);
        default:
            return FALSE;
    }
}

LONG WINAPI crash_filter(EXCEPTION_POINTERS*) {
    windows_host().leave();
    return EXCEPTION_CONTINUE_SEARCH;
}

std::optional<std::uint64_t> earlier(std::optional<std::uint64_t> a, std::uint64_t b) {
    return a && *a < b ? *a : b;
}

bool rows_equal(const CHAR_INFO* a, const CHAR_INFO* b, int cols) {
    for (int i = 0; i < cols; ++i) {
        if (a[i].Char.UnicodeChar != b[i].Char.UnicodeChar || a[i].Attributes != b[i].Attributes) {
            return false;
        }
    }
    return true;
}

}  // namespace

WindowsHost& windows_host() {
    static WindowsHost instance;
    return instance;
}

WindowsHost::WindowsHost() : program_name_(windows::program_name()) {}

int WindowsHost::start() {
    if (!session::open()) {
        std::fprintf(stderr, "%s: no console to run in\n", program_name_.c_str());
        return 1;
    }
    DWORD mode = 0;
    stdout_is_console_ = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
    SetConsoleCtrlHandler(control_handler, TRUE);
    SetUnhandledExceptionFilter(crash_filter);
    if (const char* failure = session::enter()) {
        std::fprintf(stderr, "%s: %s\n", program_name_.c_str(), failure);
        return 1;
    }
    small_notice_ = small_terminal_notice(program_name_);
    take_window_size();
    // A Windows console reports the mouse whenever the machine has one.
    power_on(MouseDriver::present);
    return 0;
}

bool WindowsHost::take_window_size() {
    const HANDLE screen = session::screen();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info)) {
        return false;
    }
    const int cols = std::max(1, info.srWindow.Right - info.srWindow.Left + 1);
    const int rows = std::max(1, info.srWindow.Bottom - info.srWindow.Top + 1);
    // A size the console refused to give the buffer is not asked for again.
    const bool buffer_fits = (info.dwSize.X == cols && info.dwSize.Y == rows) ||
                             (cols == refused_cols_ && rows == refused_rows_);
    if (cols == window_cols_ && rows == window_rows_ && buffer_fits && !written_.empty()) {
        return false;
    }
    window_cols_ = cols;
    window_rows_ = rows;
    if (!buffer_fits) {
        // Wine's windowed console leaves its caret drawn when it redraws a buffer of a new size
        // whose cursor is hidden: the cursor is shown for the change, and hidden again once the
        // console has drawn it (draw_cursor).
        if (!cursor_written_visible_) {
            write_cursor_visible(true);
        }
        cursor_hide_from_ms_ = clock_ms() + CURSOR_SETTLE_MS;
        // The buffer as large as the window, at its top left: no scrolling, nothing beside it.
        const SMALL_RECT window{0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
        const bool placed = SetConsoleWindowInfo(screen, TRUE, &window) != 0;
        const bool sized = SetConsoleScreenBufferSize(screen, COORD{static_cast<SHORT>(cols),
                                                                    static_cast<SHORT>(rows)}) != 0;
        if (!placed || !sized) {
            refused_cols_ = cols;
            refused_rows_ = rows;
        }
    }
    // Drawn afresh: every cell is written again on the next frame.
    written_.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows),
                    CHAR_INFO{{0}, 0xFFFF});
    return true;
}

void WindowsHost::housekeeping() {
    if (take_window_size()) {
        invalidate();
    }
}

void WindowsHost::present(const Frame& frame) {
    std::copy(frame.cells.begin(), frame.cells.end(), cells_.begin());
    bright_backgrounds_ = frame.bright_backgrounds;
    code_page_ = frame.code_page;
    if (*frame.palette != palette_) {
        palette_ = *frame.palette;
        session::set_palette(palette_);
    }
    cursor_visible_ = frame.cursor_visible;
    cursor_col_ = frame.cursor_col;
    cursor_row_ = frame.cursor_row;
    const bool was_blinking = blinking_;
    blinking_ = !bright_backgrounds_ &&
                std::any_of(cells_.begin(), cells_.end(),
                            [](const Cell& cell) { return (cell.attr & PC_ATTR_BIT7) != 0; });
    if (blinking_ && !was_blinking) {
        blink_shown_ = true;
        next_blink_ms_ = clock_ms() + BLINK_HALF_PERIOD_MS;
    }
    draw();
}

void WindowsHost::draw() {
    const int cols = window_cols_;
    const int rows = window_rows_;
    const bool small = cols < PAGE_COLS || rows < PAGE_ROWS;
    const int notice_row = small ? std::min(rows, PAGE_ROWS + 1) : 0;  // 1-based; 0: none
    const int shown_rows =
        small ? std::min(notice_row - 1, static_cast<int>(PAGE_ROWS)) : PAGE_ROWS;
    const int shown_cols = std::min(cols, static_cast<int>(PAGE_COLS));

    std::vector<CHAR_INFO> want(written_.size(), BLANK);
    for (int row = 0; row < shown_rows; ++row) {
        for (int col = 0; col < shown_cols; ++col) {
            const ConsoleCell cell = console_cell(cells_[row * PAGE_COLS + col], *code_page_,
                                                  bright_backgrounds_, blink_shown_);
            want[row * cols + col] =
                CHAR_INFO{{static_cast<WCHAR>(cell.character)}, cell.attributes};
        }
    }
    if (notice_row > 0) {
        const std::string_view notice(small_notice_);
        for (int col = 0; col < cols && col < static_cast<int>(notice.size()); ++col) {
            want[(notice_row - 1) * cols + col] =
                CHAR_INFO{{static_cast<WCHAR>(notice[col])}, SMALL_TERMINAL_NOTICE_ATTR};
        }
    }

    int first = -1;
    int last = -1;
    for (int row = 0; row < rows; ++row) {
        if (!rows_equal(&want[row * cols], &written_[row * cols], cols)) {
            first = first < 0 ? row : first;
            last = row;
        }
    }
    SMALL_RECT region{0, static_cast<SHORT>(first), static_cast<SHORT>(cols - 1),
                      static_cast<SHORT>(last)};
    // What the console did not take stays to be written with the next frame.
    if (first >= 0 && WriteConsoleOutputW(session::screen(), want.data(),
                                          COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)},
                                          COORD{0, static_cast<SHORT>(first)}, &region)) {
        written_ = std::move(want);
    }

    cursor_shown_ = cursor_visible_ && cursor_col_ >= 1 && cursor_col_ <= shown_cols &&
                    cursor_row_ >= 1 && cursor_row_ <= shown_rows;
    if (cursor_shown_) {
        SetConsoleCursorPosition(session::screen(), COORD{static_cast<SHORT>(cursor_col_ - 1),
                                                          static_cast<SHORT>(cursor_row_ - 1)});
    }
    draw_cursor();
}

bool WindowsHost::cursor_hide_waits() const {
    return !cursor_shown_ && cursor_written_visible_;
}

void WindowsHost::draw_cursor() {
    if (cursor_shown_ == cursor_written_visible_ ||
        (cursor_hide_waits() && clock_ms() < cursor_hide_from_ms_)) {
        return;  // as it is, or hidden by pump once the console has drawn its new size
    }
    write_cursor_visible(cursor_shown_);
}

void WindowsHost::write_cursor_visible(bool visible) {
    const CONSOLE_CURSOR_INFO cursor{CURSOR_SIZE_PERCENT, visible ? TRUE : FALSE};
    // A call the console refused is made again with the next frame.
    if (SetConsoleCursorInfo(session::screen(), &cursor)) {
        cursor_written_visible_ = visible;
    }
}

std::uint64_t WindowsHost::clock_ms() {
    return GetTickCount64();
}

bool WindowsHost::hand_over(const INPUT_RECORD& record) {
    switch (record.EventType) {
        case KEY_EVENT: {
            const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
            const std::string bytes = pc_key_bytes(ConsoleKey{
                key.bKeyDown != 0, key.wRepeatCount, key.wVirtualKeyCode, key.wVirtualScanCode,
                static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState});
            push_key_bytes(bytes);
            return !bytes.empty();
        }
        case MOUSE_EVENT: {
            const MOUSE_EVENT_RECORD& mouse = record.Event.MouseEvent;
            const MouseMotion motion =
                mouse_.feed(ConsoleMouse{mouse.dwMousePosition.X, mouse.dwMousePosition.Y,
                                         mouse.dwButtonState, mouse.dwEventFlags});
            if (motion.any() && installed_mouse_driver() == MouseDriver::present) {
                add_mouse_motion(motion.horizontal, motion.vertical);
                return true;
            }
            return false;
        }
        case WINDOW_BUFFER_SIZE_EVENT:
            if (take_window_size()) {
                invalidate();
            }
            return false;
        default:
            return false;  // focus and menu events
    }
}

bool WindowsHost::pump(std::optional<std::uint64_t> until_ms) {
    std::uint64_t now = clock_ms();
    if (blinking_ && now >= next_blink_ms_) {
        blink_shown_ = !blink_shown_;
        next_blink_ms_ = now + BLINK_HALF_PERIOD_MS;
        draw();
    }
    if (cursor_hide_waits()) {
        draw_cursor();
    }
    std::optional<std::uint64_t> deadline =
        blinking_ ? earlier(until_ms, next_blink_ms_) : until_ms;
    if (cursor_hide_waits()) {
        deadline = earlier(deadline, cursor_hide_from_ms_);
    }
    const DWORD timeout =
        !deadline ? INFINITE : static_cast<DWORD>(*deadline > now ? *deadline - now : 0);
    const DWORD woken = WaitForSingleObject(session::input(), timeout);
    if (woken == WAIT_TIMEOUT) {
        return false;
    }
    INPUT_RECORD records[INPUT_RECORDS_AT_ONCE];
    DWORD count = 0;
    if (woken != WAIT_OBJECT_0 ||
        !ReadConsoleInputW(session::input(), records, INPUT_RECORDS_AT_ONCE, &count)) {
        end_program(1);  // the console is gone
    }
    bool handed = false;
    for (DWORD i = 0; i < count; ++i) {
        handed = hand_over(records[i]) || handed;
    }
    return handed;
}

// Blocks until input comes: a waiting program costs no CPU, and motion or a key ends the wait
// at once.
void WindowsHost::wait_for_input() {
    while (!pump(std::nullopt)) {
    }
}

void WindowsHost::poll_input() {
    DWORD waiting = 0;
    if (GetNumberOfConsoleInputEvents(session::input(), &waiting) && waiting > 0) {
        pump(clock_ms());
    }
}

void WindowsHost::sleep_ms(unsigned milliseconds) {
    const std::uint64_t until = clock_ms() + milliseconds;
    while (clock_ms() < until) {
        pump(until);
    }
}

void WindowsHost::bell() {
    DWORD written = 0;
    WriteConsoleW(session::screen(), L"\a", 1, &written, nullptr);
}

void WindowsHost::write_stdout(std::string_view text) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
            written == 0) {
            return;
        }
        text.remove_prefix(written);
    }
}

void WindowsHost::leave() {
    session::leave(cells_, *code_page_);
    files_.abandon_all();
}

void WindowsHost::end_program(int status) {
    leave();
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace pc::windows
