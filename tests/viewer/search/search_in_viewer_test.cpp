// F1 from the viewer, over the 184-line walk document: the viewer redraws its own status bar
// and the page at top_line once the search returns.
#include <gtest/gtest.h>

#include <string>

#include "viewer/search/search_fixture.h"
#include "viewer/viewer.h"

namespace qordox {
namespace {

using pc::extended_key;
using namespace test::screen_readers;

class SearchInViewer : public test::SearchTest {
  protected:
    const std::string F1 = extended_key(pc::scan::F1);
    const std::string PGDN = extended_key(pc::scan::PGDN);

    static std::string viewer_status_bar() {
        return " Quit ESC│Search F1│Print F2│ Scroll [Mouse ↑ ↓ PgUp-PgDn Home-End] │% Read";
    }
    // The viewer's page as it draws it: no marks left.
    void expect_viewer_page(int top) {
        EXPECT_EQ(viewer_state.top_line, top);
        EXPECT_EQ(text_rows(22), page_from(top));
        for (int row = 1; row <= 22; ++row) {
            EXPECT_EQ(text_row_attrs(row), attrs_of(0x1E, 80)) << "row " << row;
        }
        EXPECT_EQ(row_text(2, 1, 75), viewer_status_bar());
    }
};

TEST_F(SearchInViewer, EscOnAFoundPageLeavesTheViewerThere) {
    machine().type(F1);
    enter_search("needle");
    machine().type("\x1b");  // on page 88
    ASSERT_TRUE(view().script_exhausted);
    expect_viewer_page(88);
}

// Some terminals keep F1 for their own help (xfce4-terminal opens a browser).
TEST_F(SearchInViewer, SlashStartsTheSearchAsF1Does) {
    machine().type("/");
    enter_search("needle");
    machine().type("\x1b");  // on page 88
    ASSERT_TRUE(view().script_exhausted);
    expect_viewer_page(88);
}

TEST_F(SearchInViewer, ReachingTheEndLeavesTheViewerWhereTheSearchBegan) {
    machine().type(PGDN);
    machine().type(F1);
    enter_search("needle");
    machine().type(" ");  // past page 88: no further match, the end message
    ASSERT_TRUE(view().script_exhausted);
    EXPECT_EQ(machine().sleeps(), std::vector<unsigned>{1500});
    expect_viewer_page(22);
}

TEST_F(SearchInViewer, TheSameVisitOffersThePreviousText) {
    machine().type(F1);
    enter_search("needle");
    machine().type("\x1b");
    machine().type(F1);
    ASSERT_TRUE(view().script_exhausted);  // waiting in the field again
    EXPECT_EQ(row_text(12, 25, 56), "needle" + repeat("░", 26));
}

TEST_F(SearchInViewer, TheFieldIsEmptyAndCaseIgnoredAgainAfterReenteringTheViewer) {
    machine().type(F1);
    enter_search("needle", "y\r");
    machine().type("\x1b");  // leaves the found page
    machine().type("\x1b");  // leaves the viewer
    machine().type(F1);
    const auto run = pc::scripted::run([] {
        run_viewer();
        run_viewer();
    });
    ASSERT_TRUE(run.script_exhausted);
    EXPECT_EQ(row_text(12, 25, 56), repeat("░", 32));
    EXPECT_EQ(row_text(15, 37, 44), "yes  NO ");
    EXPECT_EQ(viewer_state.search_input[0], '\0');
    EXPECT_EQ(viewer_state.case_sensitive, 0);
}

}  // namespace
}  // namespace qordox
