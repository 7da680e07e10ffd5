#include "data/document_image.h"

#include <cstring>

#include "data/viewer_state.h"

namespace qordox {
namespace {

// The header and the table hold little-endian values at any byte offset.
std::uint32_t read_u32(const std::uint8_t* at) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, at, sizeof bytes);
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t read_u16(const std::uint8_t* at) {
    std::uint8_t bytes[2];
    std::memcpy(bytes, at, sizeof bytes);
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

void prepare_document() {
    ViewerState& state = viewer_state;
    state.document_image = document_area;
    const std::uint32_t table_offset = read_u32(state.document_image + IMAGE_TABLE_OFFSET_AT);
    state.line_table = state.document_image + table_offset;
    state.line_count =
        static_cast<std::int16_t>(read_u16(state.document_image + IMAGE_LINE_COUNT_AT));
    state.last_line = static_cast<std::int16_t>(state.line_count - 1);
    state.page_rows = state.line_count >= VIEWER_PAGE_ROWS ? VIEWER_PAGE_ROWS : state.line_count;
}

const char* line_address(std::int16_t k) {
    const std::uint32_t offset =
        read_u32(viewer_state.line_table + 4 * static_cast<std::int32_t>(k));
    return reinterpret_cast<const char*>(viewer_state.document_image + offset);
}

}  // namespace qordox
