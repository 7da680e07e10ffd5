#include "font_atlas/code_page_element.h"

#include "base64.h"

namespace font_atlas {

std::string code_page_element(unsigned number, const Atlas& atlas) {
    constexpr auto FIRST_ROW = static_cast<std::size_t>(CODE_PAGE_ELEMENT_FIRST_CODE * GLYPH_ROWS);
    return "\n" + std::string(CODE_PAGE_ELEMENT_OPENING) +
           std::string(CODE_PAGE_ELEMENT_ID_PREFIX) + std::to_string(number) +
           std::string(CODE_PAGE_ELEMENT_TYPE) +
           tool_source::base64(atlas.rows.data() + FIRST_ROW, atlas.rows.size() - FIRST_ROW) +
           std::string(CODE_PAGE_ELEMENT_CLOSE);
}

}  // namespace font_atlas
