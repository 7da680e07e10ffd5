// A real reader in a pseudo-terminal, from start to exit: the menu, the viewer with keys,
// mouse motion and the wheel, back to an intact menu, the exit screen and the farewell line
// left on the normal screen. What each screen must show comes from the reader's own content
// block, linked into the test. With QORDOX_PICTURE_DIR set, the screens are also saved there
// as pictures (menu, viewer, exit_screen, farewell).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/pty_harness.h"
#include "e2e/reader_content.h"
#include "e2e/reader_under_test.h"
#include "shell/menu_layout.h"

namespace test::e2e {
namespace {

constexpr int VIEWER_ITEM_ROW = qordox::menu_item_row(0);
constexpr int EXPORT_ITEM_ROW = qordox::menu_item_row(1);
constexpr int ITEM_FIRST_COL = qordox::MENU_LEFT_ORNAMENT_COL;
constexpr int ITEM_LAST_COL = qordox::MENU_ITEM_LAST_COL;

std::string repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

// The picture's attributes of an item row, columns 27-54.
std::string picture_item(const ScreenPicture& picture, int row) {
    return picture.attrs[row - 1].substr(2 * (ITEM_FIRST_COL - 1),
                                         2 * (ITEM_LAST_COL - ITEM_FIRST_COL + 1));
}

void save_picture(const PtySession& run, const char* name) {
    if (const char* dir = std::getenv("QORDOX_PICTURE_DIR")) {
        run.save_picture(std::string(dir) + "/" + name);
    }
}

bool menu_shown(const VirtualTerminal& screen) {
    return menu_item_highlighted(screen, VIEWER_ITEM_ROW);
}

// The farewell alone on row 1 of the normal screen, in its colours on black.
void expect_farewell(const VirtualTerminal& screen) {
    const MarkupLine farewell = farewell_line();
    EXPECT_FALSE(screen.alt_screen());
    EXPECT_EQ(screen.row_text(1).substr(0, farewell.text.size()), farewell.text);
    EXPECT_EQ(screen.row_attrs(1).substr(0, farewell.attrs.size()), farewell.attrs);
    EXPECT_EQ(screen.row_text(1).find_first_not_of(' ', farewell.text.size()), std::string::npos)
        << screen.row_text(1);
    for (int row = 2; row <= 25; ++row) {
        EXPECT_EQ(screen.row_text(row), std::string(80, ' ')) << "row " << row;
    }
}

class ProgramFlow : public ::testing::Test {
  protected:
    const VirtualTerminal& screen() const { return run_.screen(); }
    std::string whole_screen() const {
        std::string out = screen().screen_text();
        for (int row = 1; row <= 25; ++row) {
            out += screen().row_attrs(row) + "\n";
        }
        return out;
    }
    void expect_viewer_at(int top) {
        EXPECT_TRUE(run_.wait_until([&] { return viewer_shows(screen(), top); }, 5000))
            << "want line " << top << " at " << read_percent(top) << ", see\n"
            << screen().screen_text();
        run_.settle();
        EXPECT_TRUE(viewer_shows(screen(), top)) << screen().screen_text();
    }

    PtySession run_{reader_options()};
};

TEST_F(ProgramFlow, FromStartToExitWithKeyboardAndMouse) {
    ASSERT_GT(document_lines(), 2 * 22) << "the flow needs a document of more than two pages";

    // The mouse notice reached the terminal in a frame of its own; the menu came over it.
    ASSERT_TRUE(run_.wait_until([&] { return menu_shown(screen()); })) << screen().screen_text();
    run_.settle();
    EXPECT_NE(run_.output().find("Mouse Autodetection - Please wait..."), std::string::npos);

    // The menu: its picture, the first item highlighted, the second as the picture has it.
    EXPECT_TRUE(screen().alt_screen());
    EXPECT_FALSE(screen().cursor().visible);
    const ScreenPicture menu_art = menu_picture();
    EXPECT_EQ(screen().screen_text(), menu_art.text);
    EXPECT_EQ(screen().row_attrs(EXPORT_ITEM_ROW, ITEM_FIRST_COL, ITEM_LAST_COL),
              picture_item(menu_art, EXPORT_ITEM_ROW));
    const std::string menu = whole_screen();
    save_picture(run_, "menu");

    // The viewer's first page.
    run_.press(Key::enter);
    expect_viewer_at(0);
    EXPECT_EQ(screen().row_text(1), repeat("▀", 80));
    EXPECT_EQ(screen().row_attrs(1), repeat("7F", 80));
    EXPECT_EQ(screen().row_text(2),
              " Quit ESC│Search F1│Print F2│ Scroll [Mouse ↑ ↓ PgUp-PgDn Home-End] │% Read " +
                  read_percent(0) + " ");
    EXPECT_EQ(screen().row_attrs(2), repeat("70", 6) + repeat("74", 3) + repeat("70", 8) +
                                         repeat("74", 2) + repeat("70", 7) + repeat("74", 2) +
                                         repeat("70", 8) + repeat("74", 31) + repeat("70", 13));
    EXPECT_EQ(screen().row_text(3), repeat("▄", 80));
    EXPECT_EQ(screen().row_attrs(3), repeat("78", 80));
    for (int row = 4; row <= 25; ++row) {
        EXPECT_EQ(screen().row_text(row), shown_line(row - 4)) << "row " << row;
        EXPECT_EQ(screen().row_attrs(row), repeat("1E", 80)) << "row " << row;
    }
    save_picture(run_, "viewer");

    // Keys.
    run_.press(Key::down);
    expect_viewer_at(1);
    run_.press(Key::page_down);
    expect_viewer_at(23);
    run_.press(Key::end);
    expect_viewer_at(last_page_top());
    EXPECT_EQ(screen().row_text(2, 77, 79), "100");
    run_.press(Key::home);
    expect_viewer_at(0);

    // The mouse: its first report only says where the pointer is.
    ASSERT_EQ(screen().mouse_mode(), 3);
    run_.mouse_move(40, 12);
    run_.settle();
    run_.mouse_move(40, 13);
    expect_viewer_at(1);
    run_.mouse_move(40, 12);
    expect_viewer_at(0);
    run_.mouse_move(52, 12);  // sideways: nothing
    run_.settle();
    EXPECT_TRUE(viewer_shows(screen(), 0));
    run_.wheel(1);
    expect_viewer_at(1);
    run_.wheel(1);
    expect_viewer_at(2);
    run_.wheel(-1);
    expect_viewer_at(1);
    // Two reports read together are one look's motion: one line, as alacritty's two reports of
    // one notch are when they come in one read.
    run_.wheel(2);
    run_.settle();
    EXPECT_TRUE(viewer_shows(screen(), 2)) << screen().screen_text();

    // Back to the menu, as it was.
    run_.press(Key::escape);
    ASSERT_TRUE(run_.wait_until([&] { return menu_shown(screen()); })) << screen().screen_text();
    run_.settle();
    EXPECT_EQ(whole_screen(), menu);

    // The exit screen, then any key.
    run_.press(Key::escape);
    ASSERT_TRUE(run_.wait_until([&] { return !menu_shown(screen()); })) << screen().screen_text();
    run_.settle();
    EXPECT_EQ(screen().screen_text(), exit_picture().text);
    save_picture(run_, "exit_screen");
    run_.type("x");
    ASSERT_TRUE(run_.wait_exit());
    EXPECT_EQ(run_.exit_status().describe(), "exit 0");
    EXPECT_TRUE(run_.modes().restored()) << run_.modes().describe();

    // The farewell stays on the normal screen.
    expect_farewell(screen());
    save_picture(run_, "farewell");
}

void wait_for_menu(PtySession& run) {
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run.screen()); }))
        << run.screen().screen_text();
}

void wait_for_viewer_at(PtySession& run, int top) {
    ASSERT_TRUE(run.wait_until([&] { return viewer_shows(run.screen(), top); }))
        << run.screen().screen_text();
}

TEST(ProgramFlowWithoutMouse, TheKeyboardAloneReadsAndLeaves) {
    LaunchOptions options = reader_options();
    options.term = "linux";  // a terminal that reports no mouse
    PtySession run(options);
    wait_for_menu(run);
    EXPECT_EQ(run.screen().mouse_mode(), 0);
    run.press(Key::enter);
    wait_for_viewer_at(run, 0);
    run.press(Key::page_down);
    wait_for_viewer_at(run, 22);
    run.press(Key::escape);
    wait_for_menu(run);
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_until([&] { return !menu_shown(run.screen()); }))
        << run.screen().screen_text();
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
    expect_farewell(run.screen());
}

// Terminals send Alt+X as ESC x in one write. The PC gives Alt keys codes of their own, which
// neither the viewer nor the menu takes: Alt+X does not leave the viewer, Alt+F does not end
// the program.
TEST(ProgramFlowAltKeys, AltKeysAreIgnoredLikeThePcs) {
    PtySession run(reader_options());
    wait_for_menu(run);
    run.press(Key::enter);
    wait_for_viewer_at(run, 0);
    run.send("\x1bx");
    run.press(Key::page_down);
    wait_for_viewer_at(run, 22);
    run.press(Key::escape);
    wait_for_menu(run);
    run.send(
        "\x1b"
        "f");
    run.press(Key::enter);
    wait_for_viewer_at(run, 0);
    EXPECT_TRUE(run.running());
}

}  // namespace
}  // namespace test::e2e
