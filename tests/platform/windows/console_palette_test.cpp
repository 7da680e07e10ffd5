// The console's colour table: the program's buffer starts with the VGA's colours, takes a
// screen's own palette while it is shown, and the console's own table is left as it was found.
// It needs a console that keeps a colour table to read back: Windows' does; Wine's, on a
// terminal, reads back all black, and ctest runs Wine with no console at all.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>

#include "platform/code_page.h"
#include "platform/vga_palette.h"
#include "platform/video_memory.h"
#include "platform/windows/console_session.h"

namespace {

using pc::Palette;

Palette colour_table(HANDLE buffer) {
    CONSOLE_SCREEN_BUFFER_INFOEX info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetConsoleScreenBufferInfoEx(buffer, &info));
    Palette table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const COLORREF colour = info.ColorTable[i];
        table[i] = pc::Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    }
    return table;
}

TEST(ConsolePalette, TheProgramsBufferTakesEachScreensColours) {
    if (GetConsoleWindow() == nullptr && !AllocConsole()) {
        GTEST_SKIP() << "no console to test the colour table on";
    }
    ASSERT_TRUE(pc::windows::session::open());
    const HANDLE own =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    const Palette found = colour_table(own);
    ASSERT_EQ(pc::windows::session::enter(), nullptr);
    if (colour_table(pc::windows::session::screen()) == Palette{}) {
        std::array<pc::Cell, pc::PAGE_CELLS> blank{};
        pc::windows::session::leave(blank, pc::code_page_437());
        GTEST_SKIP() << "this console keeps no colour table to read back";
    }
    EXPECT_EQ(colour_table(pc::windows::session::screen()), pc::VGA_PALETTE);
    Palette orange = pc::VGA_PALETTE;
    orange[1] = pc::Rgb{0xD3, 0x61, 0x00};
    orange[14] = pc::Rgb{0xA2, 0xF3, 0xB6};
    pc::windows::session::set_palette(orange);
    EXPECT_EQ(colour_table(pc::windows::session::screen()), orange);
    pc::windows::session::set_palette(pc::VGA_PALETTE);
    EXPECT_EQ(colour_table(pc::windows::session::screen()), pc::VGA_PALETTE);
    std::array<pc::Cell, pc::PAGE_CELLS> blank{};
    pc::windows::session::leave(blank, pc::code_page_437());
    EXPECT_EQ(colour_table(own), found);
    CloseHandle(own);
}

}  // namespace
