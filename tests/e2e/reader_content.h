// What a reader shows of its own content, read from the content the test binary links (the
// same sources the reader under test was made from): the document's lines as the viewer draws
// them, its read percentage, and the farewell line. Tests built on these hold for any
// document, screens and farewell.
#pragma once

#include <string>
#include <vector>

#include "e2e/virtual_terminal.h"

namespace test::e2e {

// The linked document's line count (its image prepared on first use).
int document_lines();
// Line `k` as the document holds it (code page 437 bytes).
std::string line_bytes(int k);
// Line `k` as the viewer shows it: the text padded with blanks to 80 columns, as UTF-8.
std::string shown_line(int k);
// The read percentage the status bar shows with line `top` at the top of the page ("%3.0f").
std::string read_percent(int top);
// The top line of the last page, where End goes.
int last_page_top();
// The viewer shows the page from line `top`: its first and last rows and the percentage.
bool viewer_shows(const VirtualTerminal& screen, int top);

// The menu shows item row `row` (17 or 18) highlighted: columns 27-54 in the highlight's
// colours (blue ornaments, white on blue label), whatever the picture behind.
bool menu_item_highlighted(const VirtualTerminal& screen, int row);

// A picture of the content block expanded onto a cleared screen, as the menu and the exit
// sequence show it: its rows as text (each ending in "\n", as VirtualTerminal::screen_text)
// and each row's PC attributes (attrs[0] for row 1) as hex pairs.
struct ScreenPicture {
    std::string text;
    std::vector<std::string> attrs;
};
ScreenPicture menu_picture();
ScreenPicture exit_picture();

// A line of markup (text with |NN colour codes 00-16, as the farewell is written) as it shows
// on black from column 1: its characters (UTF-8) and its PC attributes as hex pairs.
struct MarkupLine {
    std::string text;
    std::string attrs;
};
MarkupLine markup_line(const char* markup);
// The linked farewell line.
MarkupLine farewell_line();

}  // namespace test::e2e
