/*
 * Drives the search dialog's yes/no choice with scripted keys and reads the outcome back from the
 * screen cells, viewer_state.case_sensitive and the cursor. The fixture opens a window and leaves
 * it in viewer_state.search_window, since the functions under test are given just a position.
 * draw_case_choice is checked by direct calls; ask_case_choice runs inside pc::scripted::run,
 * which reports whether the call returned or was still waiting when the keys ran out.
 */
#include "input/case_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/viewer_state.h"
#include "platform/console.h"
#include "platform/scan_codes.h"
#include "screen/window.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

// The search dialog's window: interior columns 22..59, rows 11..15; the choice at (16, 5)
// covers screen columns 37..44 of row 15.
class CaseChoice : public test::SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        viewer_state.search_window = Window::create(0, 10, 38, 5, 0, 7, 0);
        viewer_state.search_window->show(true);
    }
    void TearDown() override {
        // The pointer is cleared last because close and release both still need it.
        viewer_state.search_window->close();
        Window::release(viewer_state.search_window);
        viewer_state.search_window = nullptr;
    }
    static std::string choice_text() { return row_text(15, 37, 44); }
    static std::string choice_attrs() { return row_attrs(15, 37, 44); }
};

// Answer not in force in the dialog's colours (70), answer in force yellow on blue (1E), the
// untouched cells 40-41 as cleared (70), the cursor's space yellow on grey (7E).
const std::string NO_PICTURE = "yes  NO ";
// Eight cells from column 37: five of 70 for yes and the gap, two of 1E for NO, one of 7E for the
// cursor. With yes in force the split is three, four and one.
const std::string NO_ATTRS =
    "7070707070"
    "1E1E"
    "7E";
const std::string YES_PICTURE = "YES  no ";
const std::string YES_ATTRS =
    "1E1E1E"
    "70707070"
    "7E";

TEST_F(CaseChoice, DrawsEachAnswerWithTheCursorBehindIt) {
    draw_case_choice(16, 5);
    EXPECT_EQ(choice_text(), NO_PICTURE);
    EXPECT_EQ(choice_attrs(), NO_ATTRS);
    EXPECT_EQ(pc::cursor_col(), 44);
    EXPECT_EQ(pc::cursor_row(), 15);

    viewer_state.case_sensitive = 1;
    draw_case_choice(16, 5);
    EXPECT_EQ(choice_text(), YES_PICTURE);
    EXPECT_EQ(choice_attrs(), YES_ATTRS);
}

TEST_F(CaseChoice, NeverWritesTheTwoCellsBetweenTheAnswers) {
    // Column 19 is 16 + 3, just behind the three letters of yes, so the marks land on screen
    // columns 40 and 41 and a draw that blanked the gap would wipe them.
    viewer_state.search_window->put_text("##", 19, 5);
    draw_case_choice(16, 5);
    EXPECT_EQ(choice_text(), "yes##NO ");
}

TEST_F(CaseChoice, WaitsWithTheCursorShownAndTheLatestPictureDrawn) {
    machine().type("a");
    // With no second key in the script the run stops inside ask_case_choice, so screen and cursor
    // are seen in mid-wait.
    const auto result = pc::scripted::run([] { ask_case_choice(16, 5); });
    ASSERT_TRUE(result.script_exhausted);
    EXPECT_EQ(viewer_state.case_sensitive, 1);
    EXPECT_EQ(choice_text(), YES_PICTURE);
    EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::normal);
}

struct Toggle {
    const char* name;
    std::vector<std::string> events;  // an event of "\0" + scan code is an extended key
    std::int16_t result;
    std::int16_t case_sensitive;
};

std::string extended(std::uint8_t scan) {
    return std::string{'\0', static_cast<char>(scan)};
}

TEST_F(CaseChoice, EveryKeyButEnterAndEscTogglesByteByByte) {
    // An extended key arrives as two bytes and each is judged alone: Up is 0 then 72, two toggles
    // that cancel out; 0 then 13 is one toggle and then Enter.
    const Toggle cases[] = {
        {"enter", {"\r"}, 1, 0},
        {"esc", {"\x1b"}, 0, 0},
        {"one letter", {"a", "\r"}, 1, 1},
        {"two letters", {"y", "n", "\r"}, 1, 0},
        {"space then esc keeps the toggle", {" ", "\x1b"}, 0, 1},
        {"up", {extended(pc::scan::UP), "\r"}, 1, 0},
        {"down", {extended(pc::scan::DOWN), "\r"}, 1, 0},
        {"f1", {extended(pc::scan::F1), "\x1b"}, 0, 0},
        {"scan code 13 ends as enter after one toggle", {extended(13)}, 1, 1},
        {"scan code 27 ends as esc after one toggle", {extended(27)}, 0, 1},
    };
    for (const Toggle& c : cases) {
        SCOPED_TRACE(c.name);
        viewer_state.case_sensitive = 0;
        for (const std::string& event : c.events) {
            machine().type(event);
        }
        std::int16_t result = -1;
        const auto run = pc::scripted::run([&] { result = ask_case_choice(16, 5); });
        ASSERT_TRUE(run.returned);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(viewer_state.case_sensitive, c.case_sensitive);
        EXPECT_EQ(choice_text(), c.case_sensitive != 0 ? YES_PICTURE : NO_PICTURE);
        EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::hidden);
    }
}

TEST_F(CaseChoice, AnyNonZeroValueCountsAsYesAndTogglesToZero) {
    viewer_state.case_sensitive = 5;
    machine().type("x\r");
    const auto run = pc::scripted::run([] { ask_case_choice(16, 5); });
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(viewer_state.case_sensitive, 0);
}

}  // namespace
}  // namespace qordox
