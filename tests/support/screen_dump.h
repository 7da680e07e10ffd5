// Reading the emulated screen back in tests: rows as text (code page 437 shown as UTF-8) and
// attributes as a grid of hex bytes, so that a failing comparison shows a readable diff. A test
// takes them all with `using namespace test::screen_readers;`, or names them as test::row_text.
#pragma once

#include <cstdint>
#include <string>

namespace test {
inline namespace screen_readers {

// Characters of screen row `row` (1..25), columns `first_col`..`last_col`.
std::string row_text(int row, int first_col = 1, int last_col = 80);
// The same cells as the host was last asked to present them.
std::string presented_row_text(int row, int first_col = 1, int last_col = 80);
// Attributes of the same cells, two hex digits each.
std::string row_attrs(int row, int first_col = 1, int last_col = 80);
// The whole visible page, one line per row, trailing blanks kept.
std::string screen_text();
// A cell of the visible page.
std::uint8_t char_at(int col, int row);
std::uint8_t attr_at(int col, int row);
// Attribute text of a run of `count` cells that all have `attr`.
std::string attrs_of(std::uint8_t attr, int count);
// `piece` written `count` times, for rows of one repeated glyph.
std::string repeat(const std::string& piece, int count);
// Every character and attribute of the visible page: screen_text, then row_attrs of each row.
std::string whole_screen();

}  // namespace screen_readers
}  // namespace test
