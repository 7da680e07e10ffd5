// The viewer's F1 command: the search dialog and the page-by-page search.
#pragma once

namespace qordox {

// Asks for a text and the case choice, then walks the document a page at a time from the page
// on display, marking every occurrence. Leaves top_line on the page where the user stopped,
// or unchanged.
void search_mode();

}  // namespace qordox
