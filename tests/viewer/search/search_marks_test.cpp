// Matching and marking on a document of one page (fixtures/one_page.txt, 8 lines).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "viewer/search/search_fixture.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

class SearchMarks : public test::SearchTest {};

struct Marks {
    const char* pattern;
    const char* choice;  // keys of the case choice: "\r" keeps "no", "y\r" makes it "yes"
    int row;
    std::vector<std::pair<int, int>> runs;
};

TEST_F(SearchMarks, MarksEveryOccurrenceLeftToRightWithoutOverlap) {
    const Marks cases[] = {
        {"aa", "y\r", 1, {{1, 2}, {3, 2}}},  // aaaa
        {"aa", "y\r", 2, {{1, 2}}},          // aaa
        {"aa", "\r", 1, {{1, 2}, {3, 2}}},
        {"abc", "\r", 3, {{1, 3}, {5, 3}, {9, 3}, {13, 3}}},  // ABC Abc abc aBc
        {"abc", "y\r", 3, {{9, 3}}},
        {"ABC", "y\r", 3, {{1, 3}}},
        {"abc", "y\r", 4, {{2, 3}, {7, 3}}},  // xabcx abc
        {" trail ", "\r", 6, {{6, 7}}},       // " lead trail "
        {" lead", "\r", 6, {{1, 5}}},
    };
    for (const Marks& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.pattern + "\" on row " + std::to_string(c.row));
        start_fresh();
        enter_search(c.pattern, c.choice);
        ASSERT_TRUE(search_from(0).script_exhausted);  // waiting on the page shown
        EXPECT_EQ(text_row_attrs(c.row), marked_row(c.runs));
    }
}

TEST_F(SearchMarks, IgnoringCaseStoresThePatternInCapitals) {
    enter_search("abc");
    ASSERT_TRUE(search_from(0).script_exhausted);
    EXPECT_STREQ(viewer_state.search_text, "ABC");
    EXPECT_STREQ(viewer_state.search_input, "abc");
    EXPECT_EQ(viewer_state.case_sensitive, 0);

    start_fresh();
    enter_search("abc", "y\r");
    ASSERT_TRUE(search_from(0).script_exhausted);
    EXPECT_STREQ(viewer_state.search_text, "abc");
    EXPECT_EQ(viewer_state.case_sensitive, 1);
}

TEST_F(SearchMarks, OnlyAToZAreUpperCased) {
    viewer_state.case_sensitive = 0;
    std::strcpy(viewer_state.search_text, "\x82");  // é as typed into a line: never a capital
    viewer_state.page_rows = 1;
    EXPECT_EQ(page_has_match(4), 1);  // "café Ärger"
    EXPECT_STREQ(SEARCH_LINE_BUFFER, "CAF\x82 \x8eRGER");
}

TEST_F(SearchMarks, AnEmptyPatternMatchesNothing) {
    viewer_state.search_text[0] = '\0';
    viewer_state.text_window->clear();
    EXPECT_EQ(page_has_match(0), 0);
    mark_matches(0);
    EXPECT_EQ(text_row_attrs(1), attrs_of(PLAIN, 80));
}

TEST_F(SearchMarks, TheOnlyPageIsShownTwiceBeforeTheEnd) {
    enter_search("aaa");
    machine().type(" ");
    ASSERT_TRUE(search_from(0).script_exhausted);  // the same page, shown again
    EXPECT_TRUE(machine().sleeps().empty());
    EXPECT_EQ(text_rows(8), page_from(0));
    EXPECT_EQ(text_row_attrs(2), marked_row({{1, 3}}));

    start_fresh();
    enter_search("aaa");
    machine().type(" ");
    machine().type(" ");
    ASSERT_TRUE(search_from(0).returned);
    EXPECT_EQ(machine().sleeps(), std::vector<unsigned>{1500});
    EXPECT_EQ(viewer_state.top_line, 0);
}

TEST_F(SearchMarks, AFoundPageLeavesTheRowsBelowTheDocumentCleared) {
    for (int row = 9; row <= 22; ++row) {
        viewer_state.text_window->put_text("stale", 1, static_cast<std::int16_t>(row));
    }
    enter_search("end");
    ASSERT_TRUE(search_from(0).script_exhausted);
    for (int row = 9; row <= 22; ++row) {
        EXPECT_EQ(test::row_text(3 + row), std::string(80, ' ')) << row;
    }
}

}  // namespace
}  // namespace qordox
