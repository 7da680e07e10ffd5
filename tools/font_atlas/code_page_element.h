// The glyphs of a code page other than 437 as the browser build's reader page carries them: one
// data element each, on a line of its own, holding the page's glyphs of codes 128-255 in base64
// (codes 0-127 are the same on every page, so they come from the 437 atlas, QX_FONT_ATLAS).
//
//   <script id="qordox-code-page-866" type="application/octet-stream">BASE64</script>
//
// qordox-make --web keeps only the element of its reader's page, under the id
// CODE_PAGE_READER_ELEMENT_ID, and the page's screen.js draws with it; a page without it draws
// in 437. A data element is never run, so the page's script hashes do not change.
#pragma once

#include <string>
#include <string_view>

#include "font_atlas/atlas.h"

namespace font_atlas {

inline constexpr std::string_view CODE_PAGE_ELEMENT_OPENING = "<script id=\"";
inline constexpr std::string_view CODE_PAGE_ELEMENT_ID_PREFIX = "qordox-code-page-";
inline constexpr std::string_view CODE_PAGE_READER_ELEMENT_ID = "qordox-code-page";
inline constexpr std::string_view CODE_PAGE_ELEMENT_TYPE = "\" type=\"application/octet-stream\">";
inline constexpr std::string_view CODE_PAGE_ELEMENT_CLOSE = "</script>";
inline constexpr int CODE_PAGE_ELEMENT_FIRST_CODE = 128;

// Page `number`'s element for `atlas`, after a line end.
std::string code_page_element(unsigned number, const Atlas& atlas);

}  // namespace font_atlas
