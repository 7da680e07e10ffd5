// The whole program on the scripted host, from start-up to its exit status, over the shell
// fixture's content (a 60-line document, its own menu and exit art and farewell).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/viewer_state.h"
#include "platform/console.h"
#include "platform/mouse_driver.h"
#include "platform/scan_codes.h"
#include "platform/startup.h"
#include "screen/window.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

// The fixture's farewell, "|10So long from |13the shell|07 fixture|14!".
const std::string THANKS_TEXT = "So long from the shell fixture!";
const std::string THANKS_ATTRS = attrs_of(0x0A, 13) + attrs_of(0x0D, 9) + attrs_of(0x07, 8) +
                                 attrs_of(0x0E, 1) + attrs_of(0x07, 49);

class ProgramTest : public test::SystemTest {
  protected:
    // main creates the viewer's windows on the heap, for the rest of the run.
    void TearDown() override {
        Window::release(viewer_state.text_window);
        Window::release(viewer_state.status_window);
        viewer_state.text_window = viewer_state.status_window = nullptr;
    }
    static pc::scripted::RunResult run_program() {
        return pc::scripted::run([] { pc::end_program(qordox::main()); });
    }
    static void expect_farewell_screen() {
        EXPECT_EQ(row_text(1), THANKS_TEXT + std::string(80 - THANKS_TEXT.size(), ' '));
        EXPECT_EQ(row_attrs(1), THANKS_ATTRS);
        for (int row = 2; row <= 25; ++row) {
            EXPECT_EQ(row_text(row) + row_attrs(row), std::string(80, ' ') + attrs_of(0x07, 80))
                << "row " << row;
        }
        EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::normal);
        EXPECT_EQ(pc::cursor_col(), 1);
        EXPECT_EQ(pc::cursor_row(), 1);
    }
};

TEST_F(ProgramTest, StartUpHidesTheCursorBuildsTheWindowsAndShowsTheMenu) {
    EXPECT_TRUE(run_program().script_exhausted);
    EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::hidden);
    const Window& text = *viewer_state.text_window;
    EXPECT_EQ((std::vector<int>{text.left, text.top, text.width, text.height, text.right,
                                text.bottom, text.attr}),
              (std::vector<int>{0, 3, 80, 22, 81, 26, 0x1E}));
    const Window& status = *viewer_state.status_window;
    EXPECT_EQ((std::vector<int>{status.left, status.top, status.width, status.height, status.right,
                                status.bottom, status.attr}),
              (std::vector<int>{0, 1, 80, 1, 81, 3, 0x70}));
    EXPECT_EQ(viewer_state.line_count, 60);
    EXPECT_EQ(row_text(17, 32, 47), "Show the fixture");
}

TEST_F(ProgramTest, TheMouseNoticeGoesToStandardOutput) {
    machine().set_stdout_is_console(false);
    run_program();
    EXPECT_EQ(machine().stdout_text(), "Mouse Autodetection - Please wait...");
}

TEST_F(ProgramTest, EscStraightAfterStartShowsTheExitScreenUntilAKey) {
    machine().type("\x1b");
    EXPECT_TRUE(run_program().script_exhausted);
    EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::hidden);
    std::string drawn;
    for (int row = 1; row <= 22; ++row) {
        drawn += row_text(row);
    }
    EXPECT_NE(drawn.find_first_not_of(' '), std::string::npos) << "the exit picture";
    for (int row = 23; row <= 25; ++row) {
        EXPECT_EQ(row_text(row) + row_attrs(row), std::string(80, ' ') + attrs_of(0x07, 80))
            << "row " << row;
    }
}

TEST_F(ProgramTest, AnyKeyAtTheExitScreenLeavesTheThanksLineAndStatusZero) {
    const std::vector<std::string> keys = {"\x1b", "\r", "a", pc::extended_key(pc::scan::F1),
                                           pc::extended_key(pc::scan::UP)};
    for (const std::string& key : keys) {
        test::reset_system_state();
        machine().type("\x1b");
        machine().type(key);
        const pc::scripted::RunResult result = run_program();
        EXPECT_TRUE(result.ended) << "key " << int{static_cast<std::uint8_t>(key[0])};
        EXPECT_EQ(result.status, 0);
        expect_farewell_screen();
        TearDown();
    }
}

TEST_F(ProgramTest, AReadThroughTheViewerAndBackEndsTheSameWay) {
    machine().type("\r");
    machine().extended(pc::scan::PGDN);
    machine().extended(pc::scan::DOWN);
    machine().type("\x1b");  // viewer
    machine().extended(pc::scan::DOWN);
    machine().extended(pc::scan::UP);
    machine().type("\x1b");  // menu
    machine().type(" ");     // exit screen
    const pc::scripted::RunResult result = run_program();
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(viewer_state.top_line, 23);
    expect_farewell_screen();
}

TEST_F(ProgramTest, MouseSpeedIsSeventeenWhileRunningAndFiftyAfterOnlyWithADriver) {
    struct Case {
        pc::MouseDriver driver;
        int calls_while_running, calls_at_end;
    };
    const Case cases[] = {
        {pc::MouseDriver::none, 0, 0},
        {pc::MouseDriver::bare_return, 0, 0},
        {pc::MouseDriver::reset_fails, 0, 0},
        {pc::MouseDriver::present, 1, 2},
    };
    for (const Case& c : cases) {
        test::reset_system_state();
        pc::install_mouse_driver(c.driver);
        run_program();
        pc::MouseSensitivity speed = pc::mouse_sensitivity();
        EXPECT_EQ(speed.calls, c.calls_while_running) << static_cast<int>(c.driver);
        if (c.calls_while_running > 0) {
            EXPECT_EQ((std::vector<int>{speed.horizontal, speed.vertical, speed.threshold}),
                      (std::vector<int>{17, 17, 17}));
        }
        TearDown();

        test::reset_system_state();
        pc::install_mouse_driver(c.driver);
        machine().type("\x1b");
        machine().type("\r");
        EXPECT_EQ(run_program().status, 0);
        speed = pc::mouse_sensitivity();
        EXPECT_EQ(speed.calls, c.calls_at_end) << static_cast<int>(c.driver);
        if (c.calls_at_end > 0) {
            EXPECT_EQ((std::vector<int>{speed.horizontal, speed.vertical, speed.threshold}),
                      (std::vector<int>{50, 50, 50}));
        }
        TearDown();
    }
}

}  // namespace
}  // namespace qordox
