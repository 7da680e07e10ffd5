// The program's calls into its page (the page's side is page/*.js). The waits suspend the
// program through Asyncify and let the browser run: paint, deliver events, fire timers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/video_memory.h"

namespace pc::web::page {

// Draws the 2000 cells and the cursor (1-based screen coordinates), attribute bit 7 as a
// bright background when `bright_backgrounds` is set (else as blink), in the colours of
// `palette` and the glyphs of `font` (SCREEN_FONT_BYTES bytes; null: the code page's), and
// puts the rows' text in the page.
void show_frame(const Cell* cells, int cursor_col, int cursor_row, bool cursor_visible,
                std::string_view rows_text, bool bright_backgrounds, const Palette& palette,
                const std::uint8_t* font);

// Suspends until the page hands over input (see web_exports.cpp) or `timeout_ms` passes
// (negative: no limit).
void wait_for_input(int timeout_ms);
// Suspends for at least `milliseconds`; input meanwhile is handed over and kept.
void sleep(unsigned milliseconds);
// Lets the browser deliver events (and paint, when a frame is due), then goes on.
void yield();
// Goes on after the browser has painted the frame shown last.
void yield_for_paint();

double now_ms();

void beep();
// Tells a screen reader of `message` (ASCII), through the page's live region.
void announce(std::string_view message);
// Offers `bytes` as a download named `name`.
void download(const char* name, std::string_view bytes);
// Opens the browser's print dialog on `text`, whose pages are parted by form feeds.
void print(std::string_view text);
// The content block the page holds for the program (a reader made by qordox-make --web),
// kept for the run; null data when the page has none and the built-in block holds.
struct PageContent {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};
PageContent content();

// Shows `line` in place of the program, which cannot run.
void refuse(const std::string& line);
// Shows the end of the program: the last screen, and the offer to start again. Never returns.
[[noreturn]] void program_ended(int status);

}  // namespace pc::web::page
