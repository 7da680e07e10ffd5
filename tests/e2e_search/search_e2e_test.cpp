// The search of the real qordox in a pseudo-terminal, over the built-in document: F1, a word,
// the page with its matches in red, Space, the end message, and back to the page it began on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/document_source.h"
#include "e2e/pty_harness.h"

namespace {

// The menu's first label and the attribute of the highlighted item.
constexpr int MENU_FIRST_ROW = 17;
constexpr int LABEL_COL = 30;
constexpr const char* HIGHLIGHTED = "1F";

constexpr const char* WORD = "printer";  // typed in small letters, case ignored
constexpr int FOUND_PAGE = 88;           // the only page that holds it

std::string repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

// A line as the viewer shows it: padded with blanks to 80 characters.
std::string shown(const std::string& line) {
    std::size_t characters = 0;
    for (unsigned char byte : line) {
        characters += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    return line + std::string(characters < 80 ? 80 - characters : 0, ' ');
}

// Attributes of an ASCII line's row with every occurrence of the capitalised word in red.
std::string marked_attrs(const std::string& line) {
    std::string capitals = line;
    for (char& ch : capitals) {
        ch = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
    }
    const std::string word = "PRINTER";
    std::string attrs = repeat("1E", 80);
    for (std::size_t at = capitals.find(word); at != std::string::npos;
         at = capitals.find(word, at + word.size())) {
        for (std::size_t i = 0; i < word.size(); ++i) {
            attrs.replace(2 * (at + i), 2, "4E");
        }
    }
    return attrs;
}

bool viewer_shows(const e2e::PtySession& run, const std::vector<std::string>& lines, int top) {
    return run.screen().row_text(2).find("Search F1") != std::string::npos &&
           run.screen().row_text(4) == shown(lines[top]) &&
           run.screen().row_text(25) == shown(lines[top + 21]);
}

TEST(SearchEndToEnd, FindsAWordMarksItInRedAndEndsWhereItBegan) {
    const std::vector<std::string> lines = e2e::document_source_lines();
    ASSERT_EQ(lines.size(), 184u);
    e2e::PtySession run;
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_attrs(MENU_FIRST_ROW, LABEL_COL, LABEL_COL) == HIGHLIGHTED;
    })) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    run.press(e2e::Key::enter);
    ASSERT_TRUE(run.wait_until([&] { return viewer_shows(run, lines, 0); }))
        << run.screen().screen_text();

    // The dialog, waiting in its empty field.
    run.press(e2e::Key::f1);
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
    run.type(WORD);
    run.press(e2e::Key::enter);
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().cursor().col == 44 && run.screen().cursor().row == 15;
    })) << run.screen().screen_text();
    run.press(e2e::Key::enter);

    // The page that holds the word, every occurrence in red, under the search status bar.
    ASSERT_TRUE(run.wait_for_text("[ SEARCH MODE ]")) << run.screen().screen_text();
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_text(4) == shown(lines[FOUND_PAGE]);
    })) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.screen().row_text(2),
              " [ SEARCH MODE ]           │ Find Again Space bar │              End Search ESC ");
    int marked_rows = 0;
    for (int i = 0; i < 22; ++i) {
        const std::string& line = lines[FOUND_PAGE + i];
        EXPECT_EQ(run.screen().row_text(4 + i), shown(line)) << "row " << 4 + i;
        EXPECT_EQ(run.screen().row_attrs(4 + i), marked_attrs(line)) << "row " << 4 + i;
        marked_rows += marked_attrs(line).find("4E") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(marked_rows, 0);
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
    ASSERT_TRUE(run.wait_until([&] { return viewer_shows(run, lines, 0); }))
        << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    for (int row = 4; row <= 25; ++row) {
        EXPECT_EQ(run.screen().row_attrs(row).find("4E"), std::string::npos) << "row " << row;
    }

    // Esc back to the menu, Esc to the exit screen, a key to end.
    run.press(e2e::Key::escape);
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_attrs(MENU_FIRST_ROW, LABEL_COL, LABEL_COL) == HIGHLIGHTED;
    })) << run.screen().screen_text();
    ASSERT_TRUE(run.settle());
    run.press(e2e::Key::escape);
    ASSERT_TRUE(run.settle());
    run.press(e2e::Key::enter);
    ASSERT_TRUE(run.wait_exit()) << run.screen().screen_text();
    EXPECT_EQ(run.exit_status().code, 0) << run.exit_status().describe();
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
}

}  // namespace
