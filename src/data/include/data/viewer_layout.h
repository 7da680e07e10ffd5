// Where the viewer stands on the screen: the document's text window under the status bar.
// main makes the windows from these places, the viewer scrolls within them, the document's
// page and line length follow from them, and the tests look there.
#pragma once

#include <cstdint>

#include "screen/window.h"

namespace qordox {

// A window's rectangle (Window's arguments: left and top from 0) and its colours.
struct WindowPlace {
    std::int16_t left;
    std::int16_t top;
    std::int16_t width;
    std::int16_t height;
    std::int16_t fg;
    std::int16_t bg;
};

// The document area on rows 4-25 in yellow on blue, and the status bar on row 2 in black on
// light grey, framed by rows 1 and 3.
inline constexpr WindowPlace VIEWER_TEXT_WINDOW = {0, 3, 80, 22, 14, 1};
inline constexpr WindowPlace VIEWER_STATUS_WINDOW = {0, 1, 80, 1, 0, 7};

// The document's screen rows (counted from 1) and its columns.
inline constexpr std::int16_t VIEWER_FIRST_TEXT_ROW = VIEWER_TEXT_WINDOW.top + 1;
inline constexpr std::int16_t VIEWER_LAST_TEXT_ROW =
    VIEWER_TEXT_WINDOW.top + VIEWER_TEXT_WINDOW.height;
inline constexpr std::int16_t VIEWER_TEXT_COLS = VIEWER_TEXT_WINDOW.width;

// A window record at `place`, with no save-under slot; on the heap for `create_window`.
inline Window window_at(const WindowPlace& place) {
    return Window(place.left, place.top, place.width, place.height, place.fg, place.bg, 0);
}
inline Window* create_window(const WindowPlace& place) {
    return Window::create(place.left, place.top, place.width, place.height, place.fg, place.bg, 0);
}

}  // namespace qordox
