// The search dialog over the viewer (fixtures/one_page.txt).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/console.h"
#include "screen/save_slots.h"
#include "screen/toolkit_settings.h"
#include "viewer/search/search_fixture.h"

namespace qordox {
namespace {

using pc::extended_key;
using namespace test::screen_readers;

class SearchDialog : public test::SearchTest {
  protected:
    // The dialog's interior: screen columns 22..59, rows 11..15.
    static std::string interior(int row) { return row_text(row, 22, 59); }
    static std::string field() { return row_text(12, 25, 56); }
};

TEST_F(SearchDialog, OpensCentredWithItsQuestionsFieldAndChoice) {
    const auto run = search_from(0);  // waits for the first key of the field
    ASSERT_TRUE(run.script_exhausted);
    EXPECT_EQ(row_text(10, 22, 59), repeat("▀", 38));
    EXPECT_EQ(row_attrs(10, 22, 59), attrs_of(0x7F, 38));
    EXPECT_EQ(interior(11), "   Enter text string to search for:   ");
    EXPECT_EQ(interior(12), "   " + repeat("░", 32) + "   ");
    EXPECT_EQ(interior(13), std::string(38, ' '));
    EXPECT_EQ(interior(14), std::string(8, ' ') + "Case-sensitive search?" + std::string(8, ' '));
    EXPECT_EQ(interior(15), std::string(15, ' ') + "yes  NO " + std::string(15, ' '));
    EXPECT_EQ(row_text(16, 22, 59), repeat("▄", 38));
    EXPECT_EQ(row_attrs(16, 22, 59), attrs_of(0x78, 38));
    EXPECT_EQ(row_attrs(11, 22, 59), attrs_of(0x70, 38));
    EXPECT_EQ(row_attrs(12, 22, 59), attrs_of(0x70, 3) + attrs_of(0x1E, 32) + attrs_of(0x70, 3));
    EXPECT_EQ(row_attrs(15, 37, 44),
              "7070707070"
              "1E1E"
              "7E");
    EXPECT_EQ(pc::cursor_col(), 25);
    EXPECT_EQ(pc::cursor_row(), 12);
    EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::normal);
    EXPECT_EQ(input_bg, 1);
    EXPECT_EQ(fill_char, FILL_CHAR_LIGHT_SHADE);
    EXPECT_EQ(save_slots[0].in_use, 1);
    EXPECT_NE(viewer_state.search_window, nullptr);
}

TEST_F(SearchDialog, AnEmptyOrBlankTextIsOfferedAgainWithoutAMessage) {
    machine().type("\r");
    machine().type("   \r");
    enter_search("abc");
    machine().type("\x1b");
    ASSERT_TRUE(search_from(0).returned);
    EXPECT_STREQ(viewer_state.search_text, "ABC");
    EXPECT_EQ(machine().bells(), 0);
}

TEST_F(SearchDialog, EscInTheChoiceGoesBackToTheFieldKeepingTextAndToggles) {
    machine().type("abc\r");
    machine().type("y\x1b");  // "yes", then back to the field
    ASSERT_TRUE(search_from(0).script_exhausted);
    EXPECT_EQ(field(), "abc" + repeat("░", 29));
    EXPECT_EQ(interior(15).substr(15, 8), "YES  no ");

    start_fresh();
    machine().type("abc\r");
    machine().type("y\x1b");
    machine().type("\r");
    machine().type("\r");
    machine().type("\x1b");
    ASSERT_TRUE(search_from(0).returned);
    EXPECT_EQ(viewer_state.case_sensitive, 1);
    EXPECT_STREQ(viewer_state.search_text, "abc");
}

TEST_F(SearchDialog, ThePreviousTextIsOfferedAgainAndAFirstFunctionKeyTakesIt) {
    std::strcpy(viewer_state.search_input, "abc");
    ASSERT_TRUE(search_from(0).script_exhausted);
    EXPECT_EQ(field(), "abc" + repeat("░", 29));
    EXPECT_EQ(pc::cursor_col(), 25);  // on its first character

    start_fresh();
    std::strcpy(viewer_state.search_input, "abc");
    machine().type(extended_key(pc::scan::F1));  // F1 ends the edit at once, the text kept
    machine().type("\r");
    machine().type("\x1b");
    ASSERT_TRUE(search_from(0).returned);
    EXPECT_STREQ(viewer_state.search_text, "ABC");
    EXPECT_EQ(viewer_state.top_line, 0);
}

TEST_F(SearchDialog, ARetypedTextShowsAndSearchesOnlyWhatTheFieldHolds) {
    std::strcpy(viewer_state.search_input, "Xrinter");
    machine().type(extended_key(pc::scan::HOME));
    machine().type("p");
    ASSERT_TRUE(search_from(0).script_exhausted);
    EXPECT_EQ(field(), "p" + repeat("░", 31));

    start_fresh();
    std::strcpy(viewer_state.search_input, "Xrinter");
    machine().type(extended_key(pc::scan::HOME));
    machine().type("p\r");
    machine().type("\r");
    machine().type("\x1b");
    ASSERT_TRUE(search_from(0).returned);
    EXPECT_STREQ(viewer_state.search_input, "p");
    EXPECT_STREQ(viewer_state.search_text, "P");
}

TEST_F(SearchDialog, ClosesAndReleasesItsWindowOnBothOutcomes) {
    const std::string before = test::whole_screen();
    machine().type("\x1b");
    ASSERT_TRUE(search_from(0).returned);
    EXPECT_EQ(test::whole_screen(), before);
    EXPECT_EQ(viewer_state.search_window, nullptr);
    for (const SaveSlot& slot : save_slots) {
        EXPECT_EQ(slot.in_use, 0);
    }

    enter_search("nowhere in it");
    ASSERT_TRUE(search_from(0).returned);
    EXPECT_EQ(viewer_state.search_window, nullptr);
    for (const SaveSlot& slot : save_slots) {
        EXPECT_EQ(slot.in_use, 0);
    }
    EXPECT_EQ(machine().sleeps(), std::vector<unsigned>{1500});
    EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::hidden);
}

TEST_F(SearchDialog, HasVisibleChar) {
    const struct {
        const char* input;
        std::int16_t visible;
    } cases[] = {{"", 0}, {"   ", 0}, {" x ", 1}, {"!", 1}, {"~", 1}, {"\x7f", 0}, {"\x80", 0}};
    for (const auto& c : cases) {
        std::strcpy(viewer_state.search_input, c.input);
        EXPECT_EQ(has_visible_char(), c.visible) << c.input;
    }
}

}  // namespace
}  // namespace qordox
