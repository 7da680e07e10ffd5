#include "platform/terminal/terminal_caps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <ostream>

namespace pc::terminal {
namespace {

struct MouseCase {
    const char* term;
    bool xterm_mouse;  // terminfo has XM
    bool reports;
};

void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.term;
}

class MouseFamilies : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseFamilies, XtermCompatibleFamiliesReportMotion) {
    EXPECT_EQ(reports_mouse(GetParam().term, GetParam().xterm_mouse), GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, MouseFamilies,
    ::testing::Values(
        MouseCase{"xterm-256color", true, true}, MouseCase{"st", false, true},
        MouseCase{"st-256color", false, true}, MouseCase{"stterm-256color", false, true},
        MouseCase{"xterm-kitty", false, true}, MouseCase{"alacritty", true, true},
        MouseCase{"foot-extra", false, true}, MouseCase{"wezterm", false, true},
        MouseCase{"vte-256color", false, true}, MouseCase{"rxvt-unicode-256color", false, true},
        MouseCase{"screen.xterm-256color", false, true}, MouseCase{"tmux-256color", false, true},
        MouseCase{"some-new-terminal", true, true},
        // Families whose names only start like one that reports.
        MouseCase{"stv52", false, false}, MouseCase{"sun", false, false},
        MouseCase{"linux", false, false}, MouseCase{"vt100", false, false},
        MouseCase{"dumb", false, false}));

struct CursorCase {
    const char* term;
    const char* ss;
    const char* se;
    bool asks;
    const char* emulator = "";  // as its environment variables name it
};

void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.term;
}

class CursorQuestion : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorQuestion, IsAskedOnlyWhereTheTerminalSetsShapes) {
    EXPECT_EQ(asks_cursor_shape(GetParam().term, GetParam().ss, GetParam().se, GetParam().emulator),
              GetParam().asks);
}

const char* const SS = "\x1b[%p1%d q";

INSTANTIATE_TEST_SUITE_P(
    Terminals, CursorQuestion,
    ::testing::Values(CursorCase{"xterm-256color", SS, "\x1b[2 q", true},
                      CursorCase{"alacritty", SS, "\x1b[0 q", true},
                      CursorCase{"st-256color", SS, "\x1b[2 q$<2>", true},
                      CursorCase{"xterm-kitty", nullptr, nullptr, true},
                      CursorCase{"foot", nullptr, nullptr, true},
                      // urxvt has no Ss and Se, and does not answer.
                      CursorCase{"rxvt-unicode-256color", nullptr, nullptr, false},
                      CursorCase{"xterm", nullptr, nullptr, false},
                      CursorCase{"screen", nullptr, nullptr, false},
                      CursorCase{"linux", nullptr, nullptr, false},
                      // konsole and VTE say xterm-256color; their variables name them.
                      CursorCase{"xterm-256color", SS, "\x1b[2 q", true, "konsole"},
                      CursorCase{"vt100", nullptr, nullptr, true, "vte"}));

TEST(Emulator, NamedByItsOwnVariablesUnlessAMultiplexerStandsBetween) {
    const auto from = [](std::map<std::string, std::string> env) {
        return std::string(emulator_from_environment([&](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        }));
    };
    EXPECT_EQ(from({}), "");
    EXPECT_EQ(from({{"VTE_VERSION", "7006"}}), "vte");
    EXPECT_EQ(from({{"KONSOLE_VERSION", "230805"}}), "konsole");
    EXPECT_EQ(from({{"KITTY_WINDOW_ID", "1"}}), "kitty");
    EXPECT_EQ(from({{"ALACRITTY_WINDOW_ID", "1"}}), "alacritty");
    EXPECT_EQ(from({{"WEZTERM_PANE", "0"}}), "wezterm");
    EXPECT_EQ(from({{"VTE_VERSION", ""}}), "");
    EXPECT_EQ(from({{"VTE_VERSION", "7006"}, {"TMUX", "/tmp/tmux-0/default,1,0"}}), "");
    EXPECT_EQ(from({{"KONSOLE_VERSION", "230805"}, {"STY", "1.pts-0"}}), "");
}

TEST(BackgroundErase, TerminfosBceUnlessInsideKitty) {
    EXPECT_TRUE(erases_in_pen_colour(true, nullptr));
    EXPECT_TRUE(erases_in_pen_colour(true, ""));
    EXPECT_FALSE(erases_in_pen_colour(false, nullptr));
    EXPECT_FALSE(erases_in_pen_colour(true, "1"));  // kitty with TERM=xterm-256color
}

TEST(GnuScreen, KnownByItsSessionNameUnlessTmuxRunsInside) {
    EXPECT_TRUE(inside_gnu_screen("1234.pts-0.host", nullptr));
    EXPECT_FALSE(inside_gnu_screen(nullptr, nullptr));
    EXPECT_FALSE(inside_gnu_screen("", nullptr));
    EXPECT_FALSE(inside_gnu_screen("1234.pts-0.host", "/tmp/tmux-0/default,99,0"));
}

}  // namespace
}  // namespace pc::terminal
