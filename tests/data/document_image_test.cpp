// Runs against whichever image the binary links; the build names its source text and the
// figures it must give (IMAGE_SOURCE, IMAGE_LINES, IMAGE_PAGE_ROWS, IMAGE_EMPTY_LINE).
#include "data/document_image.h"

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

std::vector<std::string> source_lines() {
    std::ifstream in(IMAGE_SOURCE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::uint32_t header_table_offset() {
    std::uint32_t offset = 0;
    for (int i = 3; i >= 0; --i) {
        offset = offset << 8 | document_area[i];
    }
    return offset;
}

class DocumentImage : public test::SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        prepare_document();
    }
};

TEST_F(DocumentImage, PrepareDocumentFillsTheFieldsFromTheHeader) {
    EXPECT_EQ(viewer_state.line_count, IMAGE_LINES);
    EXPECT_EQ(viewer_state.last_line, IMAGE_LINES - 1);
    EXPECT_EQ(viewer_state.page_rows, IMAGE_PAGE_ROWS);
    EXPECT_EQ(viewer_state.document_image, document_area);
    EXPECT_EQ(viewer_state.line_table, document_area + header_table_offset());
}

TEST_F(DocumentImage, EveryLineIsItsSourceLine) {
    const std::vector<std::string> lines = source_lines();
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
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(last + std::strlen(last) + 1),
              viewer_state.line_table);
}

TEST_F(DocumentImage, TheRestOfTheAreaIsZero) {
    const std::uint8_t* end = viewer_state.line_table + 4 * IMAGE_LINES;
    const std::uint8_t* area_end = document_area + DOCUMENT_CAPACITY;
    EXPECT_EQ(std::count(end, area_end, 0), area_end - end);
}

}  // namespace
