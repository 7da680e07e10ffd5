// The search of a real reader in a pseudo-terminal: F1, a word, the page with its matches in
// red, Space, the end message, and back to the page it began on. The word comes from the
// document itself, so the test holds for any reader's text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/pty_harness.h"
#include "e2e/reader_content.h"
#include "e2e/reader_under_test.h"
#include "e2e/search_words.h"
#include "shell/menu_layout.h"

namespace {

// The menu's first label and the attribute of the highlighted item.
constexpr int MENU_FIRST_ROW = qordox::MENU_FIRST_ITEM_ROW;
constexpr int LABEL_COL = qordox::MENU_LABEL_COL;
constexpr const char* HIGHLIGHTED = "1F";

std::string repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

bool viewer_shows(const test::e2e::PtySession& run, int top) {
    return run.screen().row_text(2).find("Search F1") != std::string::npos &&
           run.screen().row_text(4) == test::e2e::shown_line(top) &&
           run.screen().row_text(25) == test::e2e::shown_line(top + 21);
}

TEST(SearchEndToEnd, FindsAWordMarksItInRedAndEndsWhereItBegan) {
    const std::optional<test::e2e::Sought> sought = test::e2e::word_on_one_page();
    ASSERT_TRUE(sought) << "the document has no word of letters that one line alone holds";
    test::e2e::PtySession run(test::e2e::reader_options());
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_attrs(MENU_FIRST_ROW, LABEL_COL, LABEL_COL) == HIGHLIGHTED;
    })) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    run.press(test::e2e::Key::enter);
    ASSERT_TRUE(run.wait_until([&] { return viewer_shows(run, 0); })) << run.screen().screen_text();

    // The dialog, waiting in its empty field.
    run.press(test::e2e::Key::f1);
    ASSERT_TRUE(run.wait_for_text("Enter text string to search for:"))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.screen().row_text(11, 22, 59), "   Enter text string to search for:   ");
    EXPECT_EQ(run.screen().row_text(12, 25, 56), repeat("░", 32));
    EXPECT_EQ(run.screen().row_attrs(12, 25, 56), repeat("1E", 32));
    EXPECT_EQ(run.screen().row_text(15, 37, 44), "yes  NO ");
    EXPECT_TRUE(run.screen().cursor().visible);
    EXPECT_EQ(run.screen().cursor().col, 25);
    EXPECT_EQ(run.screen().cursor().row, 12);

    // The word, Enter; the choice keeps "no", Enter.
    run.type(sought->word);
    run.press(test::e2e::Key::enter);
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().cursor().col == 44 && run.screen().cursor().row == 15;
    })) << run.screen().screen_text();
    run.press(test::e2e::Key::enter);

    // The page that holds the word, every occurrence in red, under the search status bar.
    ASSERT_TRUE(run.wait_for_text("[ SEARCH MODE ]")) << run.screen().screen_text();
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_text(4) == test::e2e::shown_line(sought->page);
    })) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.screen().row_text(2),
              " [ SEARCH MODE ]           │ Find Again Space bar │              End Search ESC ");
    int marked_rows = 0;
    for (int i = 0; i < 22; ++i) {
        const int k = sought->page + i;
        const std::string attrs = test::e2e::marked_attrs(test::e2e::line_bytes(k), sought->word);
        EXPECT_EQ(run.screen().row_text(4 + i), test::e2e::shown_line(k)) << "row " << 4 + i;
        EXPECT_EQ(run.screen().row_attrs(4 + i), attrs) << "row " << 4 + i;
        marked_rows += attrs.find("4E") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(marked_rows, 1);
    EXPECT_FALSE(run.screen().cursor().visible);

    // Space: no page further on holds it, so the end message, with the bell.
    const int bells_before = run.screen().bells();
    run.type(" ");
    // (The page shown quotes the message too, so wait for the box's own cells.)
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_text(12, 31, 48) == "  End of Search!  ";
    })) << run.screen().screen_text();
    EXPECT_EQ(run.screen().row_text(11, 31, 48), repeat("▀", 18));
    EXPECT_EQ(run.screen().row_text(13, 31, 48), repeat("▄", 18));
    EXPECT_EQ(run.screen().row_attrs(12, 31, 48), repeat("70", 18));
    EXPECT_GT(run.screen().bells(), bells_before);

    // The viewer again, on the page where the search began, without marks.
    ASSERT_TRUE(run.wait_until([&] { return viewer_shows(run, 0); })) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    for (int row = 4; row <= 25; ++row) {
        EXPECT_EQ(run.screen().row_attrs(row).find("4E"), std::string::npos) << "row " << row;
    }

    // Esc back to the menu, Esc to the exit screen, a key to end.
    run.press(test::e2e::Key::escape);
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_attrs(MENU_FIRST_ROW, LABEL_COL, LABEL_COL) == HIGHLIGHTED;
    })) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    run.press(test::e2e::Key::escape);
    ASSERT_TRUE(run.settle());
    run.press(test::e2e::Key::enter);
    ASSERT_TRUE(run.wait_exit()) << run.screen().screen_text();
    EXPECT_EQ(run.exit_status().code, 0) << run.exit_status().describe();
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
}

}  // namespace
