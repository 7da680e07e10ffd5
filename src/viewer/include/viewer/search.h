// The viewer's F1 command: the search dialog and the page-by-page search.
#pragma once

#include <cstdint>

namespace qordox {

// Work buffer for one examined line: at most 81 characters and the NUL. A longer line is
// examined only as far as its first 81 characters.
inline constexpr int SEARCH_LINE_BYTES = 82;
// A global on purpose, as the viewer's state is (data/viewer_state.h).
extern char SEARCH_LINE_BUFFER[SEARCH_LINE_BYTES];

// The search-mode status bar: markup that shows as the 80 columns of status_window.
extern const char SEARCH_STATUS_BAR[];

// Asks for a text and the case choice, then walks the document a page at a time from the page
// on display, marking every occurrence. Leaves top_line on the page where the user stopped
// with Esc, or unchanged. The viewer redraws its status bar and page afterwards.
void search_mode();

// The dialog over the viewer: the text field on viewer_state.search_input and the case
// choice. 1 when a text was accepted (then copied to search_text, upper-cased when case is
// ignored), 0 when cancelled with Esc in the text field. The field takes the document's own
// letters when it holds text beyond ASCII (document_image.h), and a search without case then
// folds the code page's letter pairs as well as a..z.
std::int16_t search_dialog();

// 1 when search_input holds a character from 33 to 126, or one from 128 to 254 while the
// editor takes those (typed_text.h), else 0.
std::int16_t has_visible_char();

// 1 when any of the page_rows lines from `first` contains search_text (upper-casing each line
// first when case is ignored), else 0. An empty search_text matches nothing.
std::int16_t page_has_match(std::int16_t first);

// Marks every occurrence of search_text on the page drawn from line `first` in red, left to
// right and without overlapping.
void mark_matches(std::int16_t first);

}  // namespace qordox
