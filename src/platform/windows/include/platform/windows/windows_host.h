// The host that runs the PC in a Win32 console: input from ReadConsoleInputW (key events with
// PC scan codes, mouse and window events), the screen written with WriteConsoleOutputW into a
// screen buffer of the program's own with the VGA palette, the user's default printer through
// the Windows spooler, and the console restored on every way out.
//
// Why cells and not VT sequences: WriteConsoleOutputW writes the PC's cells as they are (a
// character and the very attribute byte, whose bits the console shares with the PC), works in
// every Windows console (conhost since the first, Windows Terminal, Wine's), needs no escape
// handling, code page or wrap rules, and with the palette set shows the VGA's own colours
// wherever the console keeps a colour table. VT output would need a console that processes
// it (Windows 10 1511 on) and would leave the colours to the terminal's theme. The one thing
// the console lacks is blink, which the host draws itself: blinking cells show a blank in
// every other half period of the VGA's blink (16 frames of its 70 a second).
//
// The screen shows at the top left of the window; a window smaller than 80x25 shows what fits
// and a notice on the row below it, and is drawn anew when it grows.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/windows/atomic_files.h"
#include "platform/windows/console_input.h"
#include "platform/windows/spooler_printer.h"

namespace pc::windows {

class WindowsHost final : public Host {
  public:
    // Half a period of the VGA's blink.
    static constexpr std::uint64_t BLINK_HALF_PERIOD_MS = 16000 / 70;

    WindowsHost();
    const char* program_name() override { return program_name_.c_str(); }
    int start() override;
    void present(const Frame& frame) override;
    void housekeeping() override;
    std::uint64_t clock_ms() override;
    void wait_for_input() override;
    void poll_input() override;
    void sleep_ms(unsigned milliseconds) override;
    void bell() override;
    bool stdout_is_console() override { return stdout_is_console_; }
    void write_stdout(std::string_view text) override;
    [[noreturn]] void end_program(int status) override;
    PrinterDevice& printer() override { return printer_; }
    Files& files() override { return files_; }

    // Restores the console and drops unfinished files: for the control handler and crashes.
    void leave();

  private:
    // One wait for console input until `until_ms` (none: for ever), blinking meanwhile.
    // Hands what came to the PC; true when keys or mouse motion were handed over.
    bool pump(std::optional<std::uint64_t> until_ms);
    bool hand_over(const INPUT_RECORD& record);
    // Takes the window's size now; true when it changed.
    bool take_window_size();
    void draw();
    // The console's cursor as the frame has it: hidden, or shown at its place.
    void draw_cursor();
    // True when the console's cursor is to be hidden and not yet.
    bool cursor_hide_waits() const;
    void write_cursor_visible(bool visible);

    AtomicFiles files_;
    SpoolerPrinter printer_;
    ConsoleMouseMotion mouse_;
    bool stdout_is_console_ = true;

    // The frame shown, and how.
    std::array<Cell, PAGE_CELLS> cells_{};
    bool bright_backgrounds_ = false;
    const CodePage* code_page_ = &code_page_437();  // the page of the cells shown
    Palette palette_ = VGA_PALETTE;                 // the colour table set
    bool cursor_visible_ = false;
    int cursor_col_ = 1;
    int cursor_row_ = 1;
    bool blinking_ = false;  // some cell blinks
    bool blink_shown_ = true;
    std::uint64_t next_blink_ms_ = 0;
    int window_cols_ = PAGE_COLS;
    int window_rows_ = PAGE_ROWS;
    int refused_cols_ = 0;  // the window's size when the console refused it to the buffer
    int refused_rows_ = 0;
    std::vector<CHAR_INFO> written_;  // what the console's buffer holds, window-sized
    std::string program_name_;        // the program file's name without ".exe"
    std::string small_notice_;        // shown below what fits of a small window
    bool cursor_shown_ = false;       // the console's cursor as the frame wants it
    bool cursor_written_visible_ = true;
    std::uint64_t cursor_hide_from_ms_ = 0;  // the cursor is not hidden before this
};

WindowsHost& windows_host();

}  // namespace pc::windows
