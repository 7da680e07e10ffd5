// The real qordox in a pseudo-terminal, from start to exit: the menu, the viewer with keys,
// mouse motion and the wheel, back to an intact menu, the exit screen and the thanks line
// left on the normal screen. With QORDOX_PICTURE_DIR set, the screens are also saved there as
// pictures (menu, viewer, exit_screen, farewell).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/built_in_screens.h"
#include "data/document_image.h"
#include "data/packed_screen.h"
#include "e2e/pty_harness.h"
#include "platform/cp437.h"
#include "platform/video_memory.h"

namespace e2e {
namespace {

std::string repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

std::string attrs_of(const char* hex, int count) {
    return repeat(hex, count);
}

// Line k of the built-in document as the viewer shows it: padded with blanks to 80 columns.
std::string shown_line(int k) {
    std::string line = qordox::line_address(static_cast<std::int16_t>(k));
    line.resize(80, ' ');
    return pc::cp437_to_utf8(line);
}

// The rows of a built-in picture expanded onto a cleared screen, as text.
std::string picture_rows(const std::uint8_t* packed, std::uint16_t length) {
    pc::video_reset();
    qordox::unpack_screen(packed, qordox::screen_target, length);
    std::string out;
    for (int row = 0; row < 25; ++row) {
        std::string bytes;
        for (int col = 0; col < 80; ++col) {
            bytes.push_back(static_cast<char>(pc::video_cell(row * 80 + col).ch));
        }
        out += pc::cp437_to_utf8(bytes) + "\n";
    }
    return out;
}

void save_picture(const PtySession& run, const char* name) {
    if (const char* dir = std::getenv("QORDOX_PICTURE_DIR")) {
        run.save_picture(std::string(dir) + "/" + name);
    }
}

class ProgramFlow : public ::testing::Test {
  protected:
    void SetUp() override { qordox::prepare_document(); }

    const VirtualTerminal& screen() const { return run_.screen(); }
    std::string percent() const { return screen().row_text(2, 77, 79); }
    std::string whole_screen() const {
        std::string out = screen().screen_text();
        for (int row = 1; row <= 25; ++row) {
            out += screen().row_attrs(row) + "\n";
        }
        return out;
    }
    // The viewer shows the page from line `top` with `shown` as its percentage.
    bool viewer_at(int top, const char* shown) const {
        return percent() == shown && screen().row_text(4) == shown_line(top) &&
               screen().row_text(25) == shown_line(top + 21);
    }
    void expect_viewer_at(int top, const char* shown) {
        EXPECT_TRUE(run_.wait_until([&] { return viewer_at(top, shown); }, 5000))
            << "want line " << top << " at " << shown << ", see\n"
            << screen().screen_text();
        run_.settle();
        EXPECT_TRUE(viewer_at(top, shown)) << screen().screen_text();
    }
    bool menu_shown() const {
        return screen().row_text(17, 27, 54) == "░▒▓  Use our own viewer  ▓▒░";
    }

    PtySession run_;
};

TEST_F(ProgramFlow, FromStartToExitWithKeyboardAndMouse) {
    // The menu.
    ASSERT_TRUE(run_.wait_until([&] { return menu_shown(); })) << screen().screen_text();
    run_.settle();
    EXPECT_TRUE(screen().alt_screen());
    EXPECT_FALSE(screen().cursor().visible);
    EXPECT_EQ(screen().screen_text(),
              picture_rows(qordox::menu_screen(), qordox::menu_screen_length()));
    EXPECT_EQ(screen().row_attrs(17, 27, 54),
              attrs_of("01", 3) + attrs_of("1F", 22) + attrs_of("01", 3));
    EXPECT_EQ(screen().row_attrs(18, 27, 54),
              attrs_of("00", 3) + attrs_of("0C", 22) + attrs_of("00", 3));
    const std::string menu = whole_screen();
    save_picture(run_, "menu");

    // The viewer's first page.
    run_.press(Key::enter);
    expect_viewer_at(0, " 11");
    EXPECT_EQ(screen().row_text(1), repeat("▀", 80));
    EXPECT_EQ(screen().row_attrs(1), attrs_of("7F", 80));
    EXPECT_EQ(screen().row_text(2),
              " Quit ESC│Search F1│Print F2│ Scroll [Mouse ↑ ↓ PgUp-PgDn Home-End] │% Read  11 ");
    EXPECT_EQ(screen().row_attrs(2), attrs_of("70", 6) + attrs_of("74", 3) + attrs_of("70", 8) +
                                         attrs_of("74", 2) + attrs_of("70", 7) + attrs_of("74", 2) +
                                         attrs_of("70", 8) + attrs_of("74", 31) +
                                         attrs_of("70", 13));
    EXPECT_EQ(screen().row_text(3), repeat("▄", 80));
    EXPECT_EQ(screen().row_attrs(3), attrs_of("78", 80));
    for (int row = 4; row <= 25; ++row) {
        EXPECT_EQ(screen().row_text(row), shown_line(row - 4)) << "row " << row;
        EXPECT_EQ(screen().row_attrs(row), attrs_of("1E", 80)) << "row " << row;
    }
    save_picture(run_, "viewer");

    // Keys.
    run_.press(Key::down);
    expect_viewer_at(1, " 12");
    run_.press(Key::page_down);
    expect_viewer_at(23, " 24");
    run_.press(Key::end);
    expect_viewer_at(162, "100");
    run_.press(Key::home);
    expect_viewer_at(0, " 11");

    // The mouse: its first report only says where the pointer is.
    ASSERT_EQ(screen().mouse_mode(), 3);
    run_.mouse_move(40, 12);
    run_.settle();
    run_.mouse_move(40, 13);
    expect_viewer_at(1, " 12");
    run_.mouse_move(40, 12);
    expect_viewer_at(0, " 11");
    run_.mouse_move(52, 12);  // sideways: nothing
    run_.settle();
    EXPECT_TRUE(viewer_at(0, " 11"));
    run_.wheel(1);
    expect_viewer_at(1, " 12");
    run_.wheel(1);
    expect_viewer_at(2, " 13");
    run_.wheel(-1);
    expect_viewer_at(1, " 12");

    // Back to the menu, as it was.
    run_.press(Key::escape);
    ASSERT_TRUE(run_.wait_until([&] { return menu_shown(); })) << screen().screen_text();
    run_.settle();
    EXPECT_EQ(whole_screen(), menu);

    // The exit screen, then any key.
    run_.press(Key::escape);
    ASSERT_TRUE(run_.wait_until([&] { return !menu_shown(); })) << screen().screen_text();
    run_.settle();
    EXPECT_EQ(screen().screen_text(),
              picture_rows(qordox::exit_screen(), qordox::exit_screen_length()));
    save_picture(run_, "exit_screen");
    run_.type("x");
    ASSERT_TRUE(run_.wait_exit());
    EXPECT_EQ(run_.exit_status().describe(), "exit 0");
    EXPECT_TRUE(run_.modes().restored()) << run_.modes().describe();

    // The thanks line stays on the normal screen, in its colours on black.
    EXPECT_FALSE(screen().alt_screen());
    EXPECT_EQ(screen().row_text(1), "Thanks for choosing QOR/Moonwater!" + std::string(46, ' '));
    EXPECT_EQ(screen().row_attrs(1, 1, 34),
              attrs_of("0E", 20) + "0C" + "0F" + "09" + "07" + attrs_of("0B", 10));
    for (int row = 2; row <= 25; ++row) {
        EXPECT_EQ(screen().row_text(row), std::string(80, ' ')) << "row " << row;
    }
    save_picture(run_, "farewell");
}

TEST(ProgramFlowWithoutMouse, TheKeyboardAloneReadsAndLeaves) {
    LaunchOptions options;
    options.term = "linux";  // a terminal that reports no mouse
    PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("Use our own viewer")) << run.screen().screen_text();
    EXPECT_EQ(run.screen().mouse_mode(), 0);
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_for_text("% Read")) << run.screen().screen_text();
    run.press(Key::page_down);
    EXPECT_TRUE(run.wait_until([&] { return run.screen().row_text(2, 77, 79) == " 23"; }))
        << run.screen().row_text(2);
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_for_text("Use our own viewer")) << run.screen().screen_text();
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().row_text(17).find("Use our own viewer") == std::string::npos;
    })) << run.screen().screen_text();
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
    EXPECT_EQ(run.screen().row_text(1, 1, 34), "Thanks for choosing QOR/Moonwater!");
}

}  // namespace
}  // namespace e2e
