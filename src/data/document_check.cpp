#include "data/document_check.h"

#include "data/check_reason.h"
#include "data/document_image.h"
#include "data/little_endian.h"

namespace qordox {
namespace {

constexpr auto MIN_LINES = static_cast<std::uint32_t>(DOCUMENT_MIN_LINES);
constexpr auto MAX_LINES = static_cast<std::uint32_t>(DOCUMENT_MAX_LINES);
constexpr auto MAX_LINE_CHARS = static_cast<std::uint32_t>(DOCUMENT_MAX_LINE_CHARS);
constexpr auto FIRST_LINE_AT = static_cast<std::uint32_t>(IMAGE_FIRST_LINE_AT);
constexpr auto IMAGE_CAPACITY = static_cast<std::uint32_t>(DOCUMENT_CAPACITY);

bool is_control(std::uint8_t ch) {
    return (ch >= 1 && ch <= 31) || ch == 127;
}

// Line `k` starts at `offset`; the lines end where the table starts.
bool check_line(const std::uint8_t* image, std::uint32_t table_offset, std::uint32_t k,
                std::uint32_t offset, ContentCheck& result) {
    if (offset < FIRST_LINE_AT || offset >= table_offset) {
        return fail(result, "line table: entry %u outside the lines", k);
    }
    const std::uint32_t room = table_offset - offset;
    const std::uint32_t scan = room < MAX_LINE_CHARS + 1 ? room : MAX_LINE_CHARS + 1;
    for (std::uint32_t i = 0; i < scan; ++i) {
        const std::uint8_t ch = image[offset + i];
        if (ch == 0) {
            return true;
        }
        if (is_control(ch)) {
            return fail(result, "document: line %u holds control character %u", k, ch);
        }
    }
    if (scan == room) {
        return fail(result, "document: line %u has no end", k);
    }
    return fail(result, "document: line %u longer than %u characters", k, MAX_LINE_CHARS);
}

}  // namespace

bool check_document_image(const std::uint8_t* image, std::uint32_t length, ContentCheck& result) {
    if (length < FIRST_LINE_AT) {
        return fail(result, "document length %u, shorter than its header", length);
    }
    if (length > IMAGE_CAPACITY) {
        return fail(result, "document length %u, over %u", length, IMAGE_CAPACITY);
    }
    const std::uint32_t table_offset = read_u32(image + IMAGE_TABLE_OFFSET_AT);
    const std::uint32_t line_count = read_u16(image + IMAGE_LINE_COUNT_AT);
    if (line_count < MIN_LINES) {
        return fail(result, "document: fewer than %u lines", MIN_LINES);
    }
    if (line_count > MAX_LINES) {
        return fail(result, "document: %u lines, more than %u", line_count, MAX_LINES);
    }
    // Both at most 300,000 and 65,520 here: no overflow in 32 bits.
    if (table_offset < FIRST_LINE_AT || table_offset > length ||
        4 * line_count > length - table_offset) {
        return fail(result, "document: line table outside the image");
    }
    for (std::uint32_t k = 0; k < line_count; ++k) {
        const std::uint32_t offset = read_u32(image + table_offset + 4 * k);
        if (!check_line(image, table_offset, k, offset, result)) {
            return false;
        }
    }
    return true;
}

}  // namespace qordox
