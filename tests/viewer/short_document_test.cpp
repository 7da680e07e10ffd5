// The viewer over a document of ten lines, shorter than a page.
#include <gtest/gtest.h>

#include "platform/scan_codes.h"
#include "platform/video_memory.h"
#include "viewer_fixture.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

class ShortDocumentViewer : public test::ViewerTest {};

TEST_F(ShortDocumentViewer, ShowsEveryLineAtOneHundredPercentAndNoKeyScrolls) {
    ASSERT_EQ(viewer_state.page_rows, 10);
    ASSERT_EQ(viewer_state.last_line, 9);
    // Rows below the document keep what the screen showed before the viewer.
    for (int i = 0; i < 2000; ++i) {
        pc::video_put(i, pc::Cell{static_cast<std::uint8_t>('a' + i % 26), 0x4A});
    }
    std::string rows_below;
    for (int row = 14; row <= 25; ++row) {
        rows_below += row_text(row) + row_attrs(row) + "\n";
    }
    const std::uint8_t moves[] = {pc::scan::PGDN, pc::scan::DOWN, pc::scan::END,
                                  pc::scan::PGUP, pc::scan::UP,   pc::scan::HOME};
    for (std::uint8_t scan : moves) {
        machine().extended(scan);
    }
    machine().motion(0, 5);
    view();

    EXPECT_EQ(viewer_state.top_line, 0);
    EXPECT_EQ(text_rows(10), page_from(0));
    EXPECT_EQ(row_text(2, 77, 79), "100");
    std::string rows_below_after;
    for (int row = 14; row <= 25; ++row) {
        rows_below_after += row_text(row) + row_attrs(row) + "\n";
    }
    EXPECT_EQ(rows_below_after, rows_below);
}

}  // namespace
}  // namespace qordox
