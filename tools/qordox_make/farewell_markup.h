// The farewell line as given on the command line (UTF-8 markup) and as the program holds it
// (markup in the reader's code page for Window::put_markup, shown from column 1 of row 1).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

namespace qordox_make {

// The name that stands for the farewell in messages, as a file name would.
inline constexpr const char* FAREWELL_SOURCE = "--farewell";
inline constexpr std::size_t FAREWELL_MAX_COLUMNS = 80;

struct FarewellResult {
    std::string markup;               // in the page; empty when errors
    std::vector<std::string> errors;  // "--farewell:1:COL: what is wrong"
    bool ok() const { return errors.empty(); }
};

// A colour code is '|' and two digits: 00 to 15 a colour, 16 blinking black. Every other character
// must be a character of `page` that is not a control code, and the text shown must fit one
// 80-column row.
FarewellResult farewell_from_utf8(std::string_view text, const pc::CodePage& page);

// The program's markup as UTF-8 text, for --extract.
std::string farewell_to_utf8(std::string_view markup, const pc::CodePage& page);

}  // namespace qordox_make
