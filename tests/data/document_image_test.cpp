// Runs against whichever image the binary links; the build names its source text and the
// figures it must give (IMAGE_SOURCE, IMAGE_LINES, IMAGE_PAGE_ROWS, IMAGE_EMPTY_LINE).
#include "data/document_image.h"
#include "data/content_block.h"
#include "data/little_endian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "data/viewer_state.h"
#include "support/system_reset.h"

namespace {

using namespace qordox;

// getline drops the line end, and a newline at the end of the file adds no empty last line, so the
// count can be compared directly with IMAGE_LINES.
std::vector<std::string> source_lines() {
    std::ifstream in(IMAGE_SOURCE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

const std::uint8_t* image() {
    return content_entry(ContentEntry::document);
}

// Decodes the image's first four bytes as a little-endian number, highest byte first: 10 02 00 00
// in hex gives 0x210, or 528.
std::uint32_t header_table_offset() {
    std::uint32_t offset = 0;
    for (int i = 3; i >= 0; --i) {
        offset = offset << 8 | image()[i];
    }
    return offset;
}

class DocumentImage : public test::SystemTest {
  protected:
    // The base set-up runs first; prepare_document() then fills the viewer_state fields that the
    // tests read.
    void SetUp() override {
        SystemTest::SetUp();
        prepare_document();
    }
};

TEST_F(DocumentImage, PrepareDocumentFillsTheFieldsFromTheHeader) {
    EXPECT_EQ(viewer_state.line_count, IMAGE_LINES);
    EXPECT_EQ(viewer_state.last_line, IMAGE_LINES - 1);
    EXPECT_EQ(viewer_state.page_rows, IMAGE_PAGE_ROWS);
    EXPECT_EQ(viewer_state.document_image, image());
    EXPECT_EQ(viewer_state.line_table, image() + header_table_offset());
}

TEST_F(DocumentImage, EveryLineIsItsSourceLine) {
    const std::vector<std::string> lines = source_lines();
    // This must stop the test on a mismatch, because the loop below indexes lines up to last_line
    // and would run past a shorter vector.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(IMAGE_LINES));
    for (std::int16_t k = 0; k <= viewer_state.last_line; ++k) {
        EXPECT_EQ(line_address(k), lines[k]) << "line " << k;
    }
}

TEST_F(DocumentImage, AnEmptyLineIsAStringOfLengthZero) {
    EXPECT_EQ(std::strlen(line_address(IMAGE_EMPTY_LINE)), 0u);
}

TEST_F(DocumentImage, TheLastLineEndsJustBeforeTheTable) {
    const char* last = line_address(viewer_state.last_line);
    // The 1 steps over the last line's terminating null, so no padding may stand between the text
    // and the table.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(last + std::strlen(last) + 1),
              viewer_state.line_table);
}

TEST_F(DocumentImage, TheImageEndsWithItsTableAndTheBlockIsZeroAfterItsUsedLength) {
    // The table takes four bytes per line, so three lines would make it 12 bytes long.
    const std::uint8_t* end = viewer_state.line_table + 4 * IMAGE_LINES;
    EXPECT_EQ(image() + content_entry_length(ContentEntry::document), end);
    const std::uint8_t* block = content_block();
    const std::uint8_t* used_end = block + read_u32(block + CONTENT_USED_LENGTH_AT);
    const std::uint8_t* block_end = block + CONTENT_CAPACITY;
    // The count of zero bytes equals the length of the range only if every byte in it is zero; a
    // completely full block passes with 0 on both sides.
    EXPECT_EQ(std::count(used_end, block_end, 0), block_end - used_end);
}

}  // namespace
