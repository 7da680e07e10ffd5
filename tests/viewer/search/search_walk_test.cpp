// The page walk over a document of 184 lines, "Line NNN: the walk goes on." each, with
// "needle" on line 100 only and "overlap" on line 170 only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/search/search_fixture.h"
#include "viewer/viewer.h"

namespace qordox {
namespace {

using pc::extended_key;
using namespace test::screen_readers;

class SearchWalk : public test::SearchTest {};

TEST_F(SearchWalk, TheDocumentIsTheOneTheseTestsExpect) {
    ASSERT_EQ(viewer_state.last_line, 183);
    ASSERT_EQ(viewer_state.page_rows, 22);
    ASSERT_EQ(std::string(line_address(100)), "Line 100: the walk goes on. needle");
}

struct Walk {
    const char* pattern;
    int start;
    int spaces;     // Space presses before Esc
    int top_after;  // top_line when search_mode returns
    bool end_message;
};

TEST_F(SearchWalk, VisitsThePagesInOrderAndEndsAfterTheLastPage) {
    const Walk walks[] = {
        // Every line holds "Line": every page examined is shown.
        {"line", 0, 0, 0, false},
        {"line", 0, 1, 22, false},
        {"line", 0, 2, 44, false},
        {"line", 0, 3, 66, false},
        {"line", 0, 4, 88, false},
        {"line", 0, 5, 110, false},
        {"line", 0, 6, 132, false},
        {"line", 0, 7, 154, false},
        {"line", 0, 8, 162, false},
        {"line", 0, 9, 0, true},
        // From a page that is not a multiple of 22 the pages keep their offset.
        {"line", 40, 5, 150, false},
        {"line", 40, 6, 162, false},
        {"line", 40, 7, 40, true},
        // From the last page: it is examined twice before the end.
        {"line", 162, 0, 162, false},
        {"line", 162, 1, 162, false},
        {"line", 162, 2, 162, true},
        // Pages without a match are passed.
        {"needle", 0, 0, 88, false},
        {"needle", 0, 1, 0, true},
        {"needle", 110, 0, 110, true},
        // A match in the overlap of the last two pages is shown on both.
        {"overlap", 0, 0, 154, false},
        {"overlap", 0, 1, 162, false},
        {"overlap", 0, 2, 0, true},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(std::string(w.pattern) + " from " + std::to_string(w.start) + ", " +
                     std::to_string(w.spaces) + " spaces");
        start_fresh();
        enter_search(w.pattern);
        for (int i = 0; i < w.spaces; ++i) {
            machine().type(" ");
        }
        if (!w.end_message) {
            machine().type("\x1b");
        }
        const auto run = search_from(w.start);
        ASSERT_TRUE(run.returned);
        EXPECT_EQ(viewer_state.top_line, w.top_after);
        EXPECT_EQ(machine().sleeps(),
                  w.end_message ? std::vector<unsigned>{1500} : std::vector<unsigned>{});
        EXPECT_EQ(machine().bells(), w.end_message ? 1 : 0);
        EXPECT_EQ(machine().events_left(), 0u);
    }
}

TEST_F(SearchWalk, AFoundPageIsDrawnWithItsMatchesInRedUnderTheSearchStatusBar) {
    enter_search("overlap");
    const auto run = search_from(0);  // waits on the first page shown
    ASSERT_TRUE(run.script_exhausted);
    EXPECT_EQ(text_rows(22), page_from(154));
    const std::string plain = attrs_of(0x1E, 80);
    for (int row = 1; row <= 22; ++row) {
        if (row != 17) {
            EXPECT_EQ(text_row_attrs(row), plain) << "row " << row;
        }
    }
    // Line 170, "Line 170: the walk goes on. overlap", on row 17: columns 29-35.
    EXPECT_EQ(text_row_attrs(17), attrs_of(0x1E, 28) + attrs_of(0x4E, 7) + attrs_of(0x1E, 80 - 35));
    EXPECT_EQ(row_text(2),
              " [ SEARCH MODE ]           │ Find Again Space bar │              End Search ESC ");
    EXPECT_EQ(row_attrs(2), attrs_of(0x70, 1) + attrs_of(0x74, 15) + attrs_of(0x70, 24) +
                                attrs_of(0x74, 9) + attrs_of(0x70, 27) + attrs_of(0x74, 4));
}

TEST_F(SearchWalk, WhilePagesPassWithoutAMatchOnlyTheStatusBarChanges) {
    for (int row = -2; row <= 22; ++row) {
        viewer_state.text_window->put_text_padded("#", 1, static_cast<std::int16_t>(row), 80, '.');
    }
    std::vector<std::string> before;
    for (int row = 1; row <= 25; ++row) {
        before.push_back(row_text(row) + row_attrs(row));
    }
    enter_search("needle");
    ASSERT_TRUE(search_from(110).returned);
    EXPECT_EQ(machine().sleeps(), std::vector<unsigned>{1500});
    EXPECT_EQ(row_text(2, 1, 16), " [ SEARCH MODE ]");
    for (int row = 1; row <= 25; ++row) {
        if (row != 2) {
            EXPECT_EQ(row_text(row) + row_attrs(row), before[row - 1]) << "row " << row;
        }
    }
}

TEST_F(SearchWalk, OnAFoundPageOnlySpaceAndEscAreTaken) {
    enter_search("line");
    for (const std::string& key :
         {extended_key(pc::scan::UP), extended_key(pc::scan::DOWN), extended_key(pc::scan::PGDN),
          extended_key(pc::scan::F1), std::string("q"), std::string("\r"), std::string("\b")}) {
        machine().type(key);
    }
    machine().type(" ");
    machine().type("\x1b");
    ASSERT_TRUE(search_from(0).returned);
    EXPECT_EQ(viewer_state.top_line, 22);
}

TEST_F(SearchWalk, EscInTheFieldCancelsWithNothingDrawnAndTheDialogGone) {
    viewer_state.top_line = 44;
    draw_page(44);
    const std::string before = test::whole_screen();
    machine().type("needle\x1b");
    ASSERT_TRUE(search_from(44).returned);
    EXPECT_EQ(test::whole_screen(), before);
    EXPECT_EQ(viewer_state.top_line, 44);
    EXPECT_EQ(viewer_state.search_window, nullptr);
    EXPECT_EQ(machine().bells(), 0);
}

}  // namespace
}  // namespace qordox
