// The viewer over a document of several pages (fixtures/viewer_184_lines.txt): 184 lines,
// last_line 183, pages of 22 rows.
#include <gtest/gtest.h>

#include <vector>

#include "input/keys.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/scan_codes.h"
#include "platform/video_memory.h"
#include "viewer_fixture.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

struct Run {
    int count;
    std::uint8_t attr;
};
std::string attr_runs(std::initializer_list<Run> runs) {
    std::string out;
    for (const Run& run : runs) {
        out += attrs_of(run.attr, run.count);
    }
    return out;
}

std::string status_bar_row(const std::string& percent) {
    return " Quit ESC│Search F1│Print F2│ Scroll [Mouse ↑ ↓ PgUp-PgDn Home-End] │% Read " +
           percent + " ";
}

class LongDocumentViewer : public test::ViewerTest {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        ASSERT_EQ(viewer_state.line_count, 184)
            << "these figures are those of the 184-line fixture";
    }
    std::string percent() { return row_text(2, 77, 79); }

    // top_line after each of `count` presses of the extended key `scan`, from the page that
    // `start` (a list of scan codes) leads to.
    std::vector<int> visits(const std::vector<std::uint8_t>& start, std::uint8_t scan, int count) {
        std::vector<int> tops;
        for (int presses = 1; presses <= count; ++presses) {
            start_fresh();
            for (std::uint8_t key : start) {
                machine().extended(key);
            }
            for (int i = 0; i < presses; ++i) {
                machine().extended(scan);
            }
            view();
            tops.push_back(viewer_state.top_line);
        }
        return tops;
    }
};

TEST_F(LongDocumentViewer, FirstPageShowsTheFramedStatusBarAndTwentyTwoLines) {
    EXPECT_TRUE(view().script_exhausted);
    EXPECT_EQ(row_text(1), repeat("▀", 80));
    EXPECT_EQ(row_attrs(1), attrs_of(0x7F, 80));
    EXPECT_EQ(row_text(2), status_bar_row(" 11"));
    EXPECT_EQ(row_attrs(2), attr_runs({{6, 0x70},
                                       {3, 0x74},
                                       {8, 0x70},
                                       {2, 0x74},
                                       {7, 0x70},
                                       {2, 0x74},
                                       {8, 0x70},
                                       {31, 0x74},
                                       {13, 0x70}}));
    EXPECT_EQ(row_text(3), repeat("▄", 80));
    EXPECT_EQ(row_attrs(3), attrs_of(0x78, 80));
    EXPECT_EQ(text_rows(22), page_from(0));
    for (int row = 4; row <= 25; ++row) {
        EXPECT_EQ(row_attrs(row), attrs_of(0x1E, 80)) << "row " << row;
    }
}

TEST_F(LongDocumentViewer, StatusBarTextIsOneHundredTenBytesShowingEighty) {
    EXPECT_EQ(sizeof STATUS_BAR_TEXT - 1, 110u);
}

TEST_F(LongDocumentViewer, ReadPercentageFollowsTheLastLineOnScreen) {
    struct Case {
        std::vector<std::uint8_t> keys;
        const char* shown;
    };
    const Case cases[] = {
        {{}, " 11"},                             // 2100 / 183 = 11.48
        {{pc::scan::DOWN}, " 12"},               // 2200 / 183 = 12.02
        {{pc::scan::PGDN}, " 23"},               // 4300 / 183 = 23.497
        {{pc::scan::END}, "100"},                // 18300 / 183
        {{pc::scan::END, pc::scan::UP}, " 99"},  // 18200 / 183 = 99.45
    };
    for (const Case& c : cases) {
        start_fresh();
        for (std::uint8_t key : c.keys) {
            machine().extended(key);
        }
        view();
        EXPECT_EQ(percent(), c.shown) << c.keys.size() << " keys";
        EXPECT_EQ(row_attrs(2, 77, 79), attrs_of(0x70, 3));
        EXPECT_EQ(pc::text_attribute(), 0x70) << "left black on light grey";
    }
}

TEST_F(LongDocumentViewer, PageDownVisitsEveryPageThenTheLastPage) {
    EXPECT_EQ(visits({}, pc::scan::PGDN, 9),
              (std::vector<int>{22, 44, 66, 88, 110, 132, 154, 162, 162}));
}

TEST_F(LongDocumentViewer, PageUpFromTheLastPageVisitsBackToTheTop) {
    EXPECT_EQ(visits({pc::scan::END}, pc::scan::PGUP, 9),
              (std::vector<int>{140, 118, 96, 74, 52, 30, 8, 0, 0}));
}

TEST_F(LongDocumentViewer, EndAndHomeJumpToEitherEnd) {
    EXPECT_EQ(visits({}, pc::scan::END, 1), std::vector<int>{162});
    EXPECT_EQ(text_rows(22), page_from(162));
    EXPECT_EQ(visits({pc::scan::PGDN, pc::scan::DOWN}, pc::scan::HOME, 1), std::vector<int>{0});
    EXPECT_EQ(text_rows(22), page_from(0));
}

TEST_F(LongDocumentViewer, AtEitherEndTheClosedKeysChangeNothing) {
    struct Case {
        std::vector<std::uint8_t> to_the_end;
        std::uint8_t key;
    };
    const Case cases[] = {
        {{}, pc::scan::HOME},
        {{}, pc::scan::UP},
        {{}, pc::scan::PGUP},
        {{pc::scan::END}, pc::scan::PGDN},
        {{pc::scan::END}, pc::scan::DOWN},
        {{pc::scan::END}, pc::scan::END},
        {{pc::scan::PGDN, pc::scan::PGDN, pc::scan::PGDN, pc::scan::PGDN, pc::scan::PGDN,
          pc::scan::PGDN, pc::scan::PGDN, pc::scan::PGDN},
         pc::scan::DOWN},
    };
    for (const Case& c : cases) {
        start_fresh();
        for (std::uint8_t key : c.to_the_end) {
            machine().extended(key);
        }
        view();
        const std::string before = whole_screen();
        const int top = viewer_state.top_line;

        start_fresh();
        for (std::uint8_t key : c.to_the_end) {
            machine().extended(key);
        }
        machine().extended(c.key);
        view();
        pc::take_row_moves();
        EXPECT_EQ(viewer_state.top_line, top) << "scan " << int{c.key};
        EXPECT_EQ(whole_screen(), before) << "scan " << int{c.key};
    }
}

TEST_F(LongDocumentViewer, OneLineScrollsMoveTwentyOneRowsAndDrawOneLine) {
    pc::take_row_moves();
    machine().take_presented_row_moves();
    machine().extended(pc::scan::DOWN);
    machine().extended(pc::scan::DOWN);
    view();
    EXPECT_EQ(viewer_state.top_line, 2);
    EXPECT_EQ(text_rows(22), page_from(2));
    pc::RowMoveLog moves = machine().take_presented_row_moves();
    ASSERT_EQ(moves.count, 2);
    EXPECT_EQ((std::vector<int>{moves.moves[1].first_row, moves.moves[1].last_row,
                                moves.moves[1].dest_row}),
              (std::vector<int>{5, 25, 4}));

    start_fresh();
    machine().extended(pc::scan::PGDN);
    machine().extended(pc::scan::UP);
    view();
    EXPECT_EQ(viewer_state.top_line, 21);
    EXPECT_EQ(text_rows(22), page_from(21));
    moves = machine().take_presented_row_moves();
    ASSERT_EQ(moves.count, 1);
    EXPECT_EQ((std::vector<int>{moves.moves[0].first_row, moves.moves[0].last_row,
                                moves.moves[0].dest_row}),
              (std::vector<int>{4, 24, 5}));
}

TEST_F(LongDocumentViewer, CharactersWhoseCodesEqualExtendedKeysActAsThoseKeys) {
    struct Case {
        std::vector<std::uint8_t> start;
        char typed;
        int top;
    };
    const Case cases[] = {
        {{}, '\xB5', 22},                // 181 PgDn
        {{}, '\xB4', 1},                 // 180 Down
        {{}, '\xB3', 162},               // 179 End
        {{pc::scan::END}, '\xAD', 140},  // 173 PgUp
        {{pc::scan::END}, '\xAC', 161},  // 172 Up
        {{pc::scan::END}, '\xAB', 0},    // 171 Home
        {{pc::scan::END}, 'Q', 162},     // the PgDn scan code as a character is no key here
        {{}, 'P', 0},                    // nor the Down scan code
    };
    for (const Case& c : cases) {
        start_fresh();
        for (std::uint8_t key : c.start) {
            machine().extended(key);
        }
        machine().type(std::string(1, c.typed));
        view();
        EXPECT_EQ(viewer_state.top_line, c.top)
            << "code " << int{static_cast<std::uint8_t>(c.typed)};
    }
}

TEST_F(LongDocumentViewer, MouseStepsScrollOneLineUnderTheArrowGuards) {
    pc::install_mouse_driver(pc::MouseDriver::present);
    viewer_state.mouse_present = 1;
    machine().motion(0, -12);  // at the top: nothing
    machine().motion(0, 40);
    machine().motion(0, 1);
    machine().motion(30, 0);  // horizontal: nothing
    machine().motion(0, -2);
    view();
    EXPECT_EQ(viewer_state.top_line, 1);
    EXPECT_EQ(text_rows(22), page_from(1));
    EXPECT_EQ(percent(), " 12");
}

TEST_F(LongDocumentViewer, EscPutsBackTheScreenCellForCellAndReturns) {
    for (int i = 0; i < 2000; ++i) {
        pc::video_put(i, pc::Cell{static_cast<std::uint8_t>(i % 251 + 1),
                                  static_cast<std::uint8_t>(i * 7 % 256)});
    }
    const std::string before = whole_screen();
    machine().extended(pc::scan::PGDN);
    machine().extended(pc::scan::DOWN);
    machine().type("x");
    machine().extended(pc::scan::END);
    machine().extended(pc::scan::UP);
    machine().type("\x1b");
    EXPECT_TRUE(view().returned);
    EXPECT_EQ(whole_screen(), before);
}

TEST_F(LongDocumentViewer, EachEntryStartsAtTheTopWithAnEmptySearchAndCaseOff) {
    viewer_state.top_line = 100;
    viewer_state.case_sensitive = 1;
    std::snprintf(viewer_state.search_input, SEARCH_TEXT_BYTES, "old search");
    view();
    EXPECT_EQ(viewer_state.top_line, 0);
    EXPECT_EQ(viewer_state.case_sensitive, 0);
    EXPECT_EQ(viewer_state.search_input[0], '\0');
}

}  // namespace
}  // namespace qordox
