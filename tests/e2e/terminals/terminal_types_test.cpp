// The real qordox under terminal types that differ from xterm's: every key of a bunch kept,
// kitty's erase without bce, st's keys and mouse, GNU screen and the Linux console without an
// alternate screen, and the cursor's shape given back as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "e2e/pty_harness.h"
#include "e2e/reader_content.h"
#include "shell/menu_layout.h"

namespace test::e2e {
namespace {

bool menu_shown(const PtySession& run) {
    return menu_item_highlighted(run.screen(), qordox::MENU_FIRST_ITEM_ROW);
}

// The viewer's document rows: yellow on blue, every cell.
bool document_rows_blue(const PtySession& run) {
    std::string yellow_on_blue;
    for (int col = 1; col <= 80; ++col) {
        yellow_on_blue += "1E";
    }
    for (int row = 4; row <= 25; ++row) {
        if (run.screen().row_attrs(row) != yellow_on_blue) {
            return false;
        }
    }
    return true;
}

// A terminal type as part of a test's name: "st-256color" -> "st_256color".
std::string name_of(std::string term) {
    for (char& c : term) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return term;
}

LaunchOptions terminal_type(const std::string& term, TerminalFeatures features = {}) {
    LaunchOptions options;
    options.term = term;
    options.features = features;
    return options;
}

void open_viewer(PtySession& run) {
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run); })) << run.screen().screen_text();
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_until([&] { return viewer_shows(run.screen(), 0); }))
        << run.screen().screen_text();
    run.settle();
}

// Esc in the menu, then the exit screen's one key: the farewell line.
void leave_program(PtySession& run) {
    run.press(Key::escape);
    run.press(Key::enter);
    ASSERT_TRUE(run.wait_exit()) << run.screen().screen_text();
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
}

TEST(BunchedKeys, EscAndEnterInOneReadLeaveTheMenu) {
    PtySession run;
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run); })) << run.screen().screen_text();
    run.send("\x1b\r");  // Esc leaves the menu, Enter is the exit screen's key
    ASSERT_TRUE(run.wait_exit()) << run.screen().screen_text();
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
}

// kitty has ECH but no bce: what it erases or scrolls in is in its default background. Its
// own TERM says so; with TERM=xterm-256color, its KITTY_WINDOW_ID does.
class NoBackgroundErase : public ::testing::TestWithParam<bool> {};

TEST_P(NoBackgroundErase, ViewerStaysBlueThroughKeysMotionAndWheel) {
    const bool own_term = GetParam();
    LaunchOptions options =
        terminal_type(own_term ? "xterm-kitty" : "xterm-256color", TerminalFeatures{false, true});
    if (!own_term) {
        options.env.emplace_back("KITTY_WINDOW_ID", "1");
    }
    PtySession run(options);
    open_viewer(run);
    ASSERT_TRUE(document_rows_blue(run)) << run.screen().screen_text();
    const auto step = [&](const char* what, const auto& act) {
        act();
        run.settle();
        EXPECT_TRUE(document_rows_blue(run)) << what << "\n" << run.screen().screen_text();
    };
    step("down", [&] { run.press(Key::down); });
    step("down", [&] { run.press(Key::down); });
    step("up", [&] { run.press(Key::up); });
    step("page down", [&] { run.press(Key::page_down); });
    step("end", [&] { run.press(Key::end); });
    step("home", [&] { run.press(Key::home); });
    ASSERT_EQ(run.screen().mouse_mode(), 3);
    step("pointer placed", [&] { run.mouse_move(40, 12); });
    step("motion down", [&] { run.mouse_move(40, 14); });
    step("motion up", [&] { run.mouse_move(40, 13); });
    step("wheel down", [&] { run.wheel(2); });
    step("wheel up", [&] { run.wheel(-1); });
    run.press(Key::escape);
    leave_program(run);
}

INSTANTIATE_TEST_SUITE_P(Kitty, NoBackgroundErase, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "xterm_kitty" : "xterm_256color");
                         });

struct MouseCase {
    const char* term;
    bool mouse;
};

class MouseByTerminal : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseByTerminal, ReportingIsOnWhereTheTerminalHasIt) {
    PtySession run(terminal_type(GetParam().term));
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run); })) << run.screen().screen_text();
    EXPECT_EQ(run.screen().mouse_mode(), GetParam().mouse ? 3 : 0);
    leave_program(run);
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
}

INSTANTIATE_TEST_SUITE_P(Terminals, MouseByTerminal,
                         ::testing::Values(MouseCase{"st-256color", true},
                                           MouseCase{"xterm-kitty", true},
                                           MouseCase{"alacritty", true},
                                           MouseCase{"rxvt-unicode-256color", true},
                                           MouseCase{"linux", false}, MouseCase{"vt220", false}),
                         [](const auto& info) { return name_of(info.param.term); });

// GNU screen 4 holds a lone Esc back while mouse reporting is on: under it, no mouse.
TEST(MouseByTerminal, NoneInsideGnuScreen) {
    LaunchOptions options = terminal_type("screen");
    options.env.emplace_back("STY", "1234.pts-0.host");
    PtySession run(options);
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run); })) << run.screen().screen_text();
    EXPECT_EQ(run.screen().mouse_mode(), 0);
    leave_program(run);
}

// st sends Delete as ESC [ P outside keypad-transmit mode, ESC [ 3 ~ in it.
TEST(StKeys, DeleteEditsTheSearchField) {
    PtySession run(terminal_type("st-256color"));
    open_viewer(run);
    run.press(Key::f1);
    ASSERT_TRUE(run.wait_until([&] { return run.screen().cursor().visible; }))
        << run.screen().screen_text();
    run.type("abcd");
    run.settle();
    const int col = run.screen().cursor().col;
    const int row = run.screen().cursor().row;
    const std::string typed = run.screen().row_text(row, col - 4, col + 3);
    EXPECT_EQ(typed.substr(0, 4), "abcd");
    run.press(Key::home);
    run.press(Key::del);  // keypad mode: ESC [ 3 ~
    run.send("\x1b[P");   // the other form
    run.settle();
    EXPECT_EQ(run.screen().row_text(row, col - 4, col - 1), "cd░░") << run.screen().screen_text();
}

struct AltScreenCase {
    const char* term;
    bool described;  // terminfo says the terminal has an alternate screen
};

class WithoutAlternateScreen : public ::testing::TestWithParam<AltScreenCase> {};

// GNU screen with altscreen off (TERM=screen, 1049 ignored), the Linux console and a VT100
// (none at all): the farewell line on a screen in the default colours, the prompt below it.
TEST_P(WithoutAlternateScreen, ExitLeavesTheDefaultColoursAndTheFarewell) {
    PtySession run(terminal_type(GetParam().term, TerminalFeatures{false, false}));
    open_viewer(run);
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run); }));
    leave_program(run);
    const VirtualTerminal& screen = run.screen();
    const int farewell_row = screen.cursor().row - 1;
    ASSERT_GE(farewell_row, 1) << screen.screen_text();
    EXPECT_NE(screen.row_text(farewell_row), std::string(80, ' ')) << screen.screen_text();
    EXPECT_EQ(screen.cursor().col, 1);
    for (int row = 1; row <= 25; ++row) {
        if (row == farewell_row) {
            continue;
        }
        EXPECT_EQ(screen.row_text(row), std::string(80, ' ')) << row << "\n"
                                                              << screen.screen_text();
        for (int col = 1; col <= 80; ++col) {
            ASSERT_EQ(screen.cell(col, row).bg.kind, Colour::Kind::default_colour)
                << "row " << row << " col " << col << "\n"
                << screen.screen_text();
        }
    }
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
}

INSTANTIATE_TEST_SUITE_P(Terminals, WithoutAlternateScreen,
                         ::testing::Values(AltScreenCase{"screen", true},
                                           AltScreenCase{"linux", false},
                                           AltScreenCase{"vt100", false}),
                         [](const auto& info) { return std::string(info.param.term); });

// The shape changes only where the terminal told its own, which then gives it back exactly:
// where it does not tell, neither DECSCUSR 0 nor terminfo's Se gives back a shape the user set
// (st and qterminal make Se a steady block, tmux turns DECSCUSR 0 into xterm's Se), so the
// shape is left alone.
struct CursorCase {
    const char* name;
    const char* term;
    std::vector<std::pair<std::string, std::string>> env;
    bool tells_shape;   // the terminal answers the question for its shape
    bool cursor_shown;  // the probe shows the PC's cursor, then hides it again
    const char* reset;  // what gives the shape back; "" when the shape is never changed
    int shape_after;    // the terminal's shape once the cursor is hidden, and after the end
};

void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.name;
}

class CursorShape : public ::testing::TestWithParam<CursorCase> {};

// The user's own shape (a steady bar) is the terminal's again as soon as the cursor is hidden,
// as the terminal told it; one that did not tell keeps it throughout.
TEST_P(CursorShape, GivenBackAsTheUserHadIt) {
    const CursorCase& c = GetParam();
    LaunchOptions options = probe_options();
    options.term = c.term;
    options.env = c.env;
    options.features.tells_cursor_shape = c.tells_shape;
    options.features.cursor_shape_at_start = 6;
    PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("qordox terminal probe")) << run.screen().screen_text();
    if (c.cursor_shown) {
        // The shape may follow the frame that shows or hides the cursor in a later write.
        const int shown_shape = *c.reset != '\0' ? 3 : 6;
        run.type("c");
        run.wait_until([&] {
            return run.screen().cursor().visible && run.screen().cursor().decscusr == shown_shape;
        });
        ASSERT_TRUE(run.screen().cursor().visible);
        EXPECT_EQ(run.screen().cursor().decscusr, shown_shape) << "while shown";
        run.type("h");
        run.wait_until([&] {
            return !run.screen().cursor().visible &&
                   run.screen().cursor().decscusr == c.shape_after;
        });
        ASSERT_FALSE(run.screen().cursor().visible);
        EXPECT_EQ(run.screen().cursor().decscusr, c.shape_after) << "hidden again";
    }
    run.type("q");
    ASSERT_TRUE(run.wait_exit());
    // (The terminal in memory keeps the shape with the cursor that the alternate screen saves,
    // so its shape after the end tells nothing; the bytes do.)
    const std::string& out = run.output();
    for (const char* shape : {"\x1b[0 q", "\x1b[1 q", "\x1b[2 q", "\x1b[3 q", "\x1b[6 q"}) {
        const bool changed = c.cursor_shown && *c.reset != '\0';
        const bool expected =
            changed && (std::string(shape) == "\x1b[3 q" || shape == std::string(c.reset));
        EXPECT_EQ(out.find(shape) != std::string::npos, expected)
            << testing::PrintToString(std::string(shape));
    }
    if (c.cursor_shown && *c.reset != '\0') {
        EXPECT_GT(out.rfind(c.reset), out.rfind("\x1b[3 q")) << "given back last";
    }
}

const std::vector<std::pair<std::string, std::string>> NO_VARIABLES;

INSTANTIATE_TEST_SUITE_P(
    Terminals, CursorShape,
    ::testing::Values(
        CursorCase{"never_shown", "xterm-256color", NO_VARIABLES, true, false, "", 6},
        CursorCase{"told", "xterm-256color", NO_VARIABLES, true, true, "\x1b[6 q", 6},
        CursorCase{"told_in_st", "st-256color", NO_VARIABLES, true, true, "\x1b[6 q", 6},
        // Not told: left alone, whatever terminfo's Se or DECSCUSR 0 would do there.
        CursorCase{"untold_se", "xterm-256color", NO_VARIABLES, false, true, "", 6},
        CursorCase{"untold_konsole",
                   "xterm-256color",
                   {{"KONSOLE_VERSION", "230805"}},
                   false,
                   true,
                   "",
                   6},
        CursorCase{"untold_vte", "xterm-256color", {{"VTE_VERSION", "7006"}}, false, true, "", 6},
        CursorCase{"untold_kitty", "xterm-kitty", NO_VARIABLES, false, true, "", 6},
        CursorCase{"untold_alacritty", "alacritty", NO_VARIABLES, false, true, "", 6},
        CursorCase{"untold_st", "st-256color", NO_VARIABLES, false, true, "", 6},
        CursorCase{"untold_tmux",
                   "tmux-256color",
                   {{"TMUX", "/tmp/tmux-0/default,1,0"}},
                   false,
                   true,
                   "",
                   6},
        CursorCase{"urxvt_left_alone", "rxvt-unicode-256color", NO_VARIABLES, true, true, "", 6},
        CursorCase{"linux_left_alone", "linux", NO_VARIABLES, true, true, "", 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The real reader's last frame shows the cursor below the farewell: even where the terminal
// told its shape, that frame leaves the shape alone, and nothing needs giving back.
TEST(CursorShapeAtTheEnd, TheFarewellLeavesTheUsersShape) {
    LaunchOptions options;
    options.features.tells_cursor_shape = true;
    options.features.cursor_shape_at_start = 6;
    PtySession run(options);
    ASSERT_TRUE(run.wait_until([&] { return menu_shown(run); })) << run.screen().screen_text();
    leave_program(run);
    for (int shape = 0; shape <= 6; ++shape) {
        EXPECT_EQ(run.output().find("\x1b[" + std::to_string(shape) + " q"), std::string::npos)
            << "shape " << shape;
    }
}

}  // namespace
}  // namespace test::e2e
