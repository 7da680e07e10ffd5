// A line longer than the search buffer: only its first 81 characters are examined, and the
// copy never runs past the buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "viewer/search/search_fixture.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

class SearchLongLine : public test::SearchTest {};

TEST_F(SearchLongLine, TheImageHoldsTheLongLine) {
    ASSERT_EQ(viewer_state.line_count, 3);
    ASSERT_EQ(std::strlen(line_address(0)), 106u);
    ASSERT_STREQ(line_address(2), "ends with NEEDLE");
}

TEST_F(SearchLongLine, OnlyTheFirst81CharactersAreCopiedAndSearched) {
    viewer_state.case_sensitive = 1;
    std::strcpy(viewer_state.search_text, "NEEDLE");
    viewer_state.page_rows = 1;
    EXPECT_EQ(page_has_match(0), 0);
    EXPECT_EQ(std::string(SEARCH_LINE_BUFFER), std::string(81, 'x'));
}

TEST_F(SearchLongLine, TheSearchMarksOnlyWhatLiesInTheExaminedPart) {
    enter_search("needle");
    ASSERT_TRUE(search_from(0).script_exhausted);  // the page is shown, for line 2
    EXPECT_EQ(text_row_attrs(1), attrs_of(0x1E, 80));
    EXPECT_EQ(text_row_attrs(3), attrs_of(0x1E, 10) + attrs_of(0x4E, 6) + attrs_of(0x1E, 64));
}

}  // namespace
}  // namespace qordox
