#include "platform/terminal/session.h"

#include <gtest/gtest.h>

#include "e2e/virtual_terminal.h"

namespace pc::terminal::session {
namespace {

// As for xterm-256color.
session::Setup setup_with_mouse(bool mouse) {
    session::Setup setup;
    setup.mouse = mouse;
    setup.cursor_style_reset = "\x1b[2 q";
    setup.keypad_on = "\x1b[?1h\x1b=";
    setup.keypad_off = "\x1b[?1l\x1b>";
    return setup;
}

TEST(Session, EnterTurnsOnTheProgramsModesAndRestoreTurnsThemOff) {
    test::e2e::VirtualTerminal terminal;
    terminal.write(enter_string(setup_with_mouse(true)));
    EXPECT_TRUE(terminal.alt_screen());
    EXPECT_EQ(terminal.mouse_mode(), 3);  // any motion
    EXPECT_FALSE(terminal.cursor().visible);
    EXPECT_EQ(terminal.key(test::e2e::Key::up), "\x1bOA");  // keypad-transmit mode
    terminal.write("\x1b[5;10r\x1b[38;5;231m\x1b[3 q");     // what a frame may have left
    terminal.write(restore_string(setup_with_mouse(true), true));
    EXPECT_FALSE(terminal.alt_screen());
    EXPECT_EQ(terminal.mouse_mode(), 0);
    EXPECT_TRUE(terminal.cursor().visible);
    EXPECT_FALSE(terminal.cursor().underline);
    EXPECT_EQ(terminal.key(test::e2e::Key::up), "\x1b[A");
}

TEST(Session, CursorShapeLeftAloneUnlessTheProgramChangedIt) {
    session::Setup setup = setup_with_mouse(false);
    EXPECT_EQ(restore_string(setup, false).find(" q"), std::string::npos);
    // Without an alternate screen, whose leaving would restore the cursor as libvterm saved it.
    setup.alt_screen = false;
    test::e2e::VirtualTerminal terminal(80, 25, test::e2e::TerminalFeatures{true, false});
    terminal.write("\x1b[2 q");  // the user's steady block
    terminal.write(enter_string(setup) + "\x1b[3 q" + restore_string(setup, true));
    EXPECT_FALSE(terminal.cursor().underline);
    EXPECT_FALSE(terminal.cursor().blinking);  // Se, not DECSCUSR 0's blinking block
}

TEST(Session, NoMouseModesWithoutAMouse) {
    EXPECT_EQ(enter_string(setup_with_mouse(false)).find("1003"), std::string::npos);
    EXPECT_EQ(restore_string(setup_with_mouse(false), true).find("1003"), std::string::npos);
}

// GNU screen with altscreen off takes mode 1049 and ignores it; the Linux console has none.
class WithoutAlternateScreen : public ::testing::TestWithParam<bool> {};

TEST_P(WithoutAlternateScreen, ProgramsScreenIsLeftInTheDefaultColours) {
    const bool described = GetParam();  // terminfo says there is one
    test::e2e::VirtualTerminal terminal(80, 25, test::e2e::TerminalFeatures{false, false});
    terminal.write("$ prompt\r\n");
    session::Setup setup;
    setup.alt_screen = described;
    terminal.write(enter_string(setup));
    terminal.write("\x1b[H\x1b[44m\x1b[2J\x1b[10;1Hpainted\x1b[25;80H");  // a frame
    terminal.write(restore_string(setup, false));
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(terminal.row_text(row), std::string(80, ' ')) << row;
        EXPECT_EQ(terminal.cell(1, row).bg.kind, test::e2e::Colour::Kind::default_colour) << row;
        EXPECT_EQ(terminal.cell(80, row).bg.kind, test::e2e::Colour::Kind::default_colour) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, WithoutAlternateScreen, ::testing::Values(true, false));

}  // namespace
}  // namespace pc::terminal::session
