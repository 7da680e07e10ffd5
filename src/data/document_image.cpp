#include "data/document_image.h"

#include "data/content_block.h"
#include "data/little_endian.h"
#include "data/viewer_state.h"
#include "platform/code_page.h"

namespace qordox {
namespace {

bool text_beyond_ascii = false;

// The lines lie from the image's first line to its line table.
bool lines_hold_text_beyond_ascii(const std::uint8_t* image, std::uint32_t table_offset) {
    const pc::CodePage& page = pc::selected_code_page();
    for (std::uint32_t at = IMAGE_FIRST_LINE_AT; at < table_offset; ++at) {
        if (page.is_text_beyond_ascii(image[at])) {
            return true;
        }
    }
    return false;
}

}  // namespace

void prepare_document() {
    ViewerState& state = viewer_state;
    state.document_image = content_entry(ContentEntry::document);
    const std::uint32_t table_offset = read_u32(state.document_image + IMAGE_TABLE_OFFSET_AT);
    state.line_table = state.document_image + table_offset;
    state.line_count =
        static_cast<std::int16_t>(read_u16(state.document_image + IMAGE_LINE_COUNT_AT));
    state.last_line = static_cast<std::int16_t>(state.line_count - 1);
    state.page_rows = state.line_count >= VIEWER_PAGE_ROWS ? VIEWER_PAGE_ROWS : state.line_count;
    text_beyond_ascii = lines_hold_text_beyond_ascii(state.document_image, table_offset);
}

bool document_has_text_beyond_ascii() {
    return text_beyond_ascii;
}

const char* line_address(std::int16_t k) {
    const std::uint32_t offset =
        read_u32(viewer_state.line_table + 4 * static_cast<std::int32_t>(k));
    return reinterpret_cast<const char*>(viewer_state.document_image + offset);
}

}  // namespace qordox
