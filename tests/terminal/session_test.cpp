#include "platform/terminal/session.h"

#include <gtest/gtest.h>

#include "e2e/virtual_terminal.h"

namespace pc::terminal::session {
namespace {

session::Setup setup_with_mouse(bool mouse) {
    session::Setup setup;
    setup.mouse = mouse;
    setup.cursor_style = true;
    return setup;
}

TEST(Session, EnterTurnsOnTheProgramsModesAndRestoreTurnsThemOff) {
    e2e::VirtualTerminal terminal;
    terminal.write(enter_string(setup_with_mouse(true)));
    EXPECT_TRUE(terminal.alt_screen());
    EXPECT_EQ(terminal.mouse_mode(), 3);  // any motion
    EXPECT_FALSE(terminal.cursor().visible);
    terminal.write("\x1b[5;10r\x1b[38;5;231m\x1b[4 q");  // what a frame may have left
    terminal.write(restore_string(setup_with_mouse(true)));
    EXPECT_FALSE(terminal.alt_screen());
    EXPECT_EQ(terminal.mouse_mode(), 0);
    EXPECT_TRUE(terminal.cursor().visible);
    EXPECT_FALSE(terminal.cursor().underline);
}

TEST(Session, NoMouseModesWithoutAMouse) {
    EXPECT_EQ(enter_string(setup_with_mouse(false)).find("1003"), std::string::npos);
    EXPECT_EQ(restore_string(setup_with_mouse(false)).find("1003"), std::string::npos);
}

TEST(Session, TerminalWithoutAlternateScreenIsClearedInstead) {
    session::Setup setup;
    setup.alt_screen = false;
    EXPECT_EQ(enter_string(setup).find("1049"), std::string::npos);
    EXPECT_NE(restore_string(setup).find("\x1b[2J"), std::string::npos);
}

}  // namespace
}  // namespace pc::terminal::session
