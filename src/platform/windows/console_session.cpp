#include "platform/windows/console_session.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>

#include "platform/last_screen_rows.h"
#include "platform/vga_palette.h"
#include "platform/windows/console_cells.h"

namespace pc::windows::session {
namespace {

// What the console was found with, and the program's buffer.
struct Found {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;  // the console's own active screen buffer
    DWORD input_mode = 0;
    DWORD output_mode = 0;
    bool have_colours = false;
    CONSOLE_SCREEN_BUFFER_INFOEX colours{};
    HANDLE screen = INVALID_HANDLE_VALUE;  // the program's
};
Found found;
std::atomic<bool> entered{false};

constexpr const char* NO_SCREEN = "the console gives the program no screen of its own";
constexpr const char* NO_INPUT_MODES = "the console does not take the program's input modes";

constexpr DWORD PROGRAM_INPUT_MODE =
    ENABLE_EXTENDED_FLAGS | ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT;

HANDLE open_console(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// Sets the 16-colour table of `buffer`; false when the console refused it. Windows counts the
// window in the Set call one cell larger than Get gives it (a known quirk), and is given it so;
// Wine's windowed console refuses a window wider than the buffer (error 87) and takes Get's own.
bool set_colour_table(HANDLE buffer, const COLORREF (&table)[16]) {
    CONSOLE_SCREEN_BUFFER_INFOEX info{};
    info.cbSize = sizeof info;
    if (!GetConsoleScreenBufferInfoEx(buffer, &info)) {
        return false;
    }
    std::copy(std::begin(table), std::end(table), std::begin(info.ColorTable));
    CONSOLE_SCREEN_BUFFER_INFOEX widened = info;
    ++widened.srWindow.Right;
    ++widened.srWindow.Bottom;
    if (SetConsoleScreenBufferInfoEx(buffer, &widened)) {
        return true;
    }
    return GetLastError() == ERROR_INVALID_PARAMETER && SetConsoleScreenBufferInfoEx(buffer, &info);
}

bool set_palette_table(HANDLE buffer, const Palette& palette) {
    COLORREF table[16];
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Rgb colour = palette[i];
        table[i] = RGB(colour.red, colour.green, colour.blue);
    }
    return set_colour_table(buffer, table);
}

void restore_palette() {
    if (found.have_colours) {
        set_colour_table(found.output, found.colours.ColorTable);
    }
}

void write_text(const std::wstring& text) {
    DWORD written = 0;
    WriteConsoleW(found.output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The last screen at the cursor of the console's own buffer, row by row in its colours, with
// the buffer's own attribute back before each line end.
void write_last_screen(std::span<const Cell, PAGE_CELLS> cells, const CodePage& page) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    const WORD plain = GetConsoleScreenBufferInfo(found.output, &info) ? info.wAttributes : 0x07;
    const LastScreenRows rows = last_screen_rows(cells);
    for (int row = 0; row < rows.count; ++row) {
        int col = 0;
        const int width = rows.widths[static_cast<std::size_t>(row)];
        while (col < width) {
            const WORD attr = cells[row * PAGE_COLS + col].attr;
            std::wstring run;
            for (; col < width && cells[row * PAGE_COLS + col].attr == attr; ++col) {
                run += static_cast<wchar_t>(
                    console_cell(cells[row * PAGE_COLS + col], page, false, true).character);
            }
            // The console's own colours have no blink: bit 7 is shown as a bright background.
            SetConsoleTextAttribute(found.output, attr);
            write_text(run);
        }
        SetConsoleTextAttribute(found.output, plain);
        write_text(L"\r\n");
    }
}

}  // namespace

bool open() {
    found.input = open_console(L"CONIN$");
    found.output = open_console(L"CONOUT$");
    if (found.input == INVALID_HANDLE_VALUE || found.output == INVALID_HANDLE_VALUE ||
        !GetConsoleMode(found.input, &found.input_mode) ||
        !GetConsoleMode(found.output, &found.output_mode)) {
        return false;
    }
    found.colours.cbSize = sizeof found.colours;
    found.have_colours = GetConsoleScreenBufferInfoEx(found.output, &found.colours) != 0;
    return true;
}

HANDLE input() {
    return found.input;
}

HANDLE screen() {
    return found.screen;
}

void set_palette(const Palette& palette) {
    if (found.screen != INVALID_HANDLE_VALUE) {
        set_palette_table(found.screen, palette);
    }
}

const char* enter() {
    found.screen =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (found.screen == INVALID_HANDLE_VALUE) {
        return NO_SCREEN;
    }
    // A console that keeps its own colours (Wine's) shows the PC's in those.
    set_palette_table(found.screen, VGA_PALETTE);
    if (!SetConsoleMode(found.input, PROGRAM_INPUT_MODE)) {
        CloseHandle(found.screen);
        return NO_INPUT_MODES;
    }
    entered.store(true);
    if (!SetConsoleActiveScreenBuffer(found.screen)) {
        entered.store(false);
        SetConsoleMode(found.input, found.input_mode);
        CloseHandle(found.screen);
        return NO_SCREEN;
    }
    return nullptr;
}

void leave(std::span<const Cell, PAGE_CELLS> last_screen, const CodePage& page) {
    if (!entered.exchange(false)) {
        return;
    }
    SetConsoleActiveScreenBuffer(found.output);
    SetConsoleMode(found.input, found.input_mode);
    SetConsoleMode(found.output, found.output_mode);
    restore_palette();
    write_last_screen(last_screen, page);
}

}  // namespace pc::windows::session
