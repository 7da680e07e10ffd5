#include "platform/web/page_bridge.h"

#include <emscripten.h>

// The functions named qx* here are defined by the page's scripts (page/*.js), which the link
// puts into the program's JavaScript.

// clang-format off
EM_JS(void, qx_show_frame, (const void* cells, int col, int row, int visible, const char* rows,
                            int rows_length, int bright_backgrounds, const void* palette,
                            const void* font), {
    qxScreen.showFrame(HEAPU8.subarray(cells, cells + 4000), col, row, !!visible,
                       UTF8ToString(rows, rows_length), !!bright_backgrounds,
                       HEAPU8.subarray(palette, palette + 48),
                       font ? HEAPU8.subarray(font, font + 4096) : null);
});

EM_ASYNC_JS(void, qx_wait_for_input, (int timeout_ms), {
    await qxInput.nextInput(timeout_ms);
});

EM_ASYNC_JS(void, qx_sleep, (unsigned milliseconds), {
    await new Promise(resolve => setTimeout(resolve, milliseconds));
});

EM_ASYNC_JS(void, qx_yield, (), {
    await qxInput.letPageRun();
});

EM_ASYNC_JS(void, qx_yield_for_paint, (), {
    await qxScreen.painted();
});

EM_JS(void, qx_beep, (), { qxBell.ring(); });

EM_JS(void, qx_announce, (const char* message, int length), {
    qxAnnouncer.announce(UTF8ToString(message, length));
});

EM_JS(void, qx_download, (const char* name, const void* bytes, int length), {
    qxFiles.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
});

EM_JS(void, qx_print, (const char* text, int length), {
    qxPrinter.print(UTF8ToString(text, length));
});

EM_JS(void*, qx_page_content, (std::uint32_t * size), { return qxContent.load(size); });

EM_JS(void, qx_refuse, (const char* line), { qxShowMessage(UTF8ToString(line)); });

EM_ASYNC_JS(void, qx_program_ended, (int status), {
    qxEnd.show(status);
    await new Promise(() => {});
});
// clang-format on

namespace pc::web::page {

// The page reads the palette as 48 bytes: red, green, blue of each colour in turn.
static_assert(sizeof(Palette) == 48);
// And a screen's font as 4096 bytes: 16 rows of each of the 256 glyphs.
static_assert(SCREEN_FONT_BYTES == 4096);

void show_frame(const Cell* cells, int cursor_col, int cursor_row, bool cursor_visible,
                std::string_view rows_text, bool bright_backgrounds, const Palette& palette,
                const std::uint8_t* font) {
    qx_show_frame(cells, cursor_col, cursor_row, cursor_visible ? 1 : 0, rows_text.data(),
                  static_cast<int>(rows_text.size()), bright_backgrounds ? 1 : 0, palette.data(),
                  font);
}

void wait_for_input(int timeout_ms) {
    qx_wait_for_input(timeout_ms);
}

void sleep(unsigned milliseconds) {
    qx_sleep(milliseconds);
}

void yield() {
    qx_yield();
}

void yield_for_paint() {
    qx_yield_for_paint();
}

double now_ms() {
    return emscripten_get_now();
}

void beep() {
    qx_beep();
}

void announce(std::string_view message) {
    qx_announce(message.data(), static_cast<int>(message.size()));
}

void download(const char* name, std::string_view bytes) {
    qx_download(name, bytes.data(), static_cast<int>(bytes.size()));
}

void print(std::string_view text) {
    qx_print(text.data(), static_cast<int>(text.size()));
}

PageContent content() {
    std::uint32_t size = 0;
    const auto* data = static_cast<const std::uint8_t*>(qx_page_content(&size));
    return PageContent{data, data != nullptr ? size : 0};
}

void refuse(const std::string& line) {
    qx_refuse(line.c_str());
}

void program_ended(int status) {
    qx_program_ended(status);
    __builtin_unreachable();
}

}  // namespace pc::web::page
