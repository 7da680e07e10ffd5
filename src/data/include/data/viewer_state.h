// The program's global state: one instance, zero at start. The document fields are written
// once by prepare_document; the rest by the viewer, the search, the dialogs and main.
// Kept on purpose: one global (one viewer, one thread; the tests reset it), and 16-bit flags
// and line numbers, the system's own widths (docs/architecture.md, "Kept on purpose").
#pragma once

#include <cstdint>

namespace qordox {

class Window;

inline constexpr int SEARCH_TEXT_BYTES = 33;  // 32 characters and the NUL

struct ViewerState {
    std::int16_t page_rows;                // rows per viewer page: 22, or line_count when shorter
    std::int16_t line_count;               // lines of the built-in document
    std::int16_t last_line;                // line_count - 1
    std::int16_t top_line;                 // the document line shown on the viewer's first row
    const std::uint8_t* document_image;    // first byte of the document image
    const std::uint8_t* line_table;        // the image's table of 32-bit line offsets
    std::int16_t case_sensitive;           // 16-bit flag
    std::int16_t mouse_present;            // 16-bit flag: a mouse driver answered
    char search_input[SEARCH_TEXT_BYTES];  // what the user typed, NUL-terminated
    char search_text[SEARCH_TEXT_BYTES];   // the text being searched for, NUL-terminated
    Window* text_window;                   // the document area (heap, made by main)
    Window* status_window;                 // the status bar (heap, made by main)
    Window* search_window;                 // the search dialog while it is open, else null
};

extern ViewerState viewer_state;

}  // namespace qordox
