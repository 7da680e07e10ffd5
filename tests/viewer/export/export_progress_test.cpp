// The export box and its progress over the 184-line image of fixtures/184_lines_last_empty.txt,
// watched at every line the export writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/document_image.h"
#include "data/viewer_state.h"
#include "platform/keyboard.h"
#include "platform/scan_codes.h"
#include "screen/window.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"
#include "viewer/ascii_export.h"

namespace {

using namespace qordox;

constexpr int LINES = 184;
constexpr int BOX_LEFT = 18;  // first interior column on the screen
constexpr int BOX_RIGHT = 63;
constexpr int BAR_LEFT = 21;  // the bar's 40 cells, screen row 13
constexpr int BAR_CELLS = 40;
constexpr std::uint8_t LIGHT_SHADE = 176;
constexpr std::uint8_t BAR_ATTR = 0x1E;      // yellow on blue
constexpr std::uint8_t CLEARED_ATTR = 0x11;  // blue on blue
constexpr std::uint8_t MARKER = 'X';

std::string box_row(int row) {
    return test::row_text(row, BOX_LEFT, BOX_RIGHT);
}

// A box row of 46 cells: blanks, the text, blanks. Counts cells, not UTF-8 bytes.
std::string padded(const std::string& text, int left_blanks) {
    int cells = left_blanks;
    for (unsigned char ch : text) {
        cells += (ch & 0xC0) != 0x80 ? 1 : 0;
    }
    return std::string(left_blanks, ' ') + text + std::string(46 - cells, ' ');
}

// What the box shows at the moment line i is written.
struct Progress {
    std::string percent;  // screen columns 56..59: the number and the blank before "%"
    int cleared = 0;      // blue cells from the bar's left end
    int marked = 0;       // cells still holding the marker left at the previous line
    bool rest_shaded = true;
};

Progress read_progress() {
    Progress p;
    p.percent = test::row_text(12, 56, 60);
    int col = BAR_LEFT;
    for (; col < BAR_LEFT + BAR_CELLS && test::char_at(col, 13) == MARKER; ++col) {
        ++p.marked;
        ++p.cleared;
    }
    for (; col < BAR_LEFT + BAR_CELLS && test::char_at(col, 13) == ' ' &&
           test::attr_at(col, 13) == CLEARED_ATTR;
         ++col) {
        ++p.cleared;
    }
    for (; col < BAR_LEFT + BAR_CELLS; ++col) {
        p.rest_shaded = p.rest_shaded && test::char_at(col, 13) == LIGHT_SHADE &&
                        test::attr_at(col, 13) == BAR_ATTR;
    }
    return p;
}

// Overwrites the cleared cells with a marker that a later write to them would wipe out.
void mark_cleared_cells(int cleared) {
    for (int i = 0; i < cleared; ++i) {
        screen_window.put_char_colored(MARKER, static_cast<std::int16_t>(BAR_LEFT + i), 13, 1, 1);
    }
}

// The expected figures, in whole numbers: percentage rounded to nearest, bar cells floored.
std::string expected_percent(int i) {
    const int rounded = (200 * i + (LINES - 1)) / (2 * (LINES - 1));
    char text[16];
    std::snprintf(text, sizeof text, "%3d %%", rounded);
    return text;
}
int expected_cleared(int i) {
    return BAR_CELLS * i / (LINES - 1);
}

class ExportProgress : public test::SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        prepare_document();
    }
};

TEST_F(ExportProgress, TheImageHasTheLinesTheseTestsCount) {
    EXPECT_EQ(viewer_state.line_count, LINES);
}

TEST_F(ExportProgress, TheBoxAsTheFirstLineIsWritten) {
    std::vector<std::string> rows;
    std::vector<std::string> bar_attrs;
    machine().on_file_write([&](std::string_view) {
        if (rows.empty()) {
            for (int row = 10; row <= 17; ++row) {
                rows.push_back(box_row(row));
            }
            bar_attrs.push_back(test::row_attrs(13, BOX_LEFT, BOX_RIGHT));
        }
    });
    pc::scripted::run([] { export_ascii(); });
    const std::vector<std::string> expected = {
        test::repeat("▀", 46),
        padded("Creating ASCII DoX...", 3),
        padded("  0 %", 38),
        padded(test::repeat("░", 40), 3),
        padded("", 0),
        padded("", 0),
        padded("[ Please wait ]", 15),
        test::repeat("▄", 46),
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(bar_attrs[0],
              test::attrs_of(0x70, 3) + test::attrs_of(BAR_ATTR, 40) + test::attrs_of(0x70, 3));
}

TEST_F(ExportProgress, PercentageAndBarAreBroughtUpToDateBeforeEachLine) {
    std::vector<Progress> seen;
    machine().on_file_write([&](std::string_view) {
        seen.push_back(read_progress());
        mark_cleared_cells(seen.back().cleared);
    });
    pc::scripted::run([] { export_ascii(); });
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(LINES));
    for (int i = 0; i < LINES; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(seen[i].percent, expected_percent(i));
        EXPECT_EQ(seen[i].cleared, expected_cleared(i));
        // Only cells that the bar's growth reaches are written: the earlier ones keep the marker.
        EXPECT_EQ(seen[i].marked, i == 0 ? 0 : expected_cleared(i - 1));
        EXPECT_TRUE(seen[i].rest_shaded);
    }
    // The first cell clears at line 5 (3 %), the last one at line 183.
    EXPECT_EQ(seen[4].cleared, 0);
    EXPECT_EQ(seen[5].cleared, 1);
    EXPECT_EQ(seen[5].percent, "  3 %");
    EXPECT_EQ(seen[182].cleared, 39);
    EXPECT_EQ(seen[183].cleared, 40);
    EXPECT_EQ(seen[183].percent, "100 %");
}

TEST_F(ExportProgress, TheBoxSaysItIsDoneAndWaitsForAKey) {
    const auto result = pc::scripted::run([] { export_ascii(); });
    EXPECT_TRUE(result.script_exhausted);
    EXPECT_EQ(box_row(12), padded("100 %", 38));
    EXPECT_EQ(test::row_attrs(13, BAR_LEFT, BAR_LEFT + BAR_CELLS - 1),
              test::attrs_of(CLEARED_ATTR, BAR_CELLS));
    EXPECT_EQ(box_row(15), padded("All done, ASCII.DOX Created in current dir.", 2));
    EXPECT_EQ(test::row_attrs(15, BOX_LEFT, BOX_RIGHT), test::attrs_of(0x70, 46));
    EXPECT_EQ(box_row(16), padded("[ Press any key to continue ]", 8));
}

TEST_F(ExportProgress, EveryFileCallFindsTheScreenShownAsItStands) {
    std::vector<std::string> first_shown;
    machine().on_file_write([&](std::string_view) {
        if (first_shown.empty()) {
            first_shown.push_back(test::presented_row_text(16, BOX_LEFT, BOX_RIGHT));
        }
    });
    pc::scripted::run([] { export_ascii(); });
    EXPECT_EQ(machine().calls_with_unshown_screen(), 0);
    EXPECT_EQ(first_shown, std::vector<std::string>{padded("[ Please wait ]", 15)});
}

TEST_F(ExportProgress, AKeyClosesTheBoxOverAnIntactScreen) {
    const std::string before = test::whole_screen();
    // F1: the export reads its 0, the scan code stays for the menu.
    machine().extended(pc::scan::F1);
    const auto result = pc::scripted::run([] { export_ascii(); });
    EXPECT_TRUE(result.returned);
    EXPECT_EQ(test::whole_screen(), before);
    ASSERT_TRUE(pc::key_waiting());
    EXPECT_EQ(pc::read_key_byte(), 59);
}

}  // namespace
