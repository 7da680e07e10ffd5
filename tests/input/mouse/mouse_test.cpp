/*
 * Tests mouse detection, the speed setting and the merging of mouse motion with keys. A simulated
 * driver in one of four states stands behind the calls, and machine() scripts keys and motion in
 * order. Detection is separate from the driver being there: read_viewer_key looks at motion when
 * viewer_state.mouse_present is set, so tests of merged input set up both.
 */
#include "input/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/viewer_state.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/scan_codes.h"
#include "support/system_reset.h"

namespace qordox {
namespace {

using pc::MouseDriver;

class MouseTest : public test::SystemTest {
  protected:
    // Sets the flag by hand, without announce_mouse_detection, so no notice is printed and no
    // speed call is made.
    void install_present_mouse() {
        pc::install_mouse_driver(MouseDriver::present);
        viewer_state.mouse_present = 1;
    }
    // The keys read_viewer_key returns, one call after another, until the script runs out.
    std::vector<KeyCode> viewer_keys() {
        std::vector<KeyCode> keys;
        // The loop has no exit of its own; the run leaves it when read_viewer_key finds the script
        // used up. keys is declared outside the lambda, so what was gathered survives.
        pc::scripted::run([&] {
            for (;;) {
                keys.push_back(read_viewer_key());
            }
        });
        return keys;
    }
};

TEST_F(MouseTest, DetectionAnswersOnlyForADriverWhoseResetAnswers) {
    struct Case {
        MouseDriver driver;
        std::int16_t detected;
    };
    const Case cases[] = {
        {MouseDriver::none, 0},
        {MouseDriver::bare_return, 0},
        {MouseDriver::reset_fails, 0},
        {MouseDriver::present, 1},
    };
    for (const Case& c : cases) {
        test::reset_system_state();
        pc::install_mouse_driver(c.driver);
        EXPECT_EQ(mouse_detect(), c.detected) << static_cast<int>(c.driver);
    }
}

TEST_F(MouseTest, AnnouncementPrintsTheNoticeAndSetsSpeedSeventeenOnlyWithAMouse) {
    struct Case {
        MouseDriver driver;
        std::int16_t present;
        int speed_calls;
    };
    const Case cases[] = {
        {MouseDriver::none, 0, 0},
        {MouseDriver::bare_return, 0, 0},
        {MouseDriver::reset_fails, 0, 0},
        {MouseDriver::present, 1, 1},
    };
    for (const Case& c : cases) {
        test::reset_system_state();
        machine().set_stdout_is_console(false);
        pc::install_mouse_driver(c.driver);
        // The notice is printed whatever the answer. The speed is set when detection gives 1;
        // otherwise calls stays 0 and the values aren't looked at.
        announce_mouse_detection();
        EXPECT_EQ(machine().stdout_text(), "Mouse Autodetection - Please wait...");
        EXPECT_EQ(viewer_state.mouse_present, c.present) << static_cast<int>(c.driver);
        const pc::MouseSensitivity speed = pc::mouse_sensitivity();
        EXPECT_EQ(speed.calls, c.speed_calls) << static_cast<int>(c.driver);
        if (c.speed_calls > 0) {
            EXPECT_EQ(speed.horizontal, 17);
            EXPECT_EQ(speed.vertical, 17);
            EXPECT_EQ(speed.threshold, 17);
        }
    }
}

TEST_F(MouseTest, SetSpeedGivesBothSpeedsAndTheThreshold) {
    pc::install_mouse_driver(MouseDriver::present);
    mouse_set_speed(50, 30);
    const pc::MouseSensitivity speed = pc::mouse_sensitivity();
    EXPECT_EQ(speed.horizontal, 50);
    EXPECT_EQ(speed.vertical, 50);
    EXPECT_EQ(speed.threshold, 30);
    EXPECT_EQ(speed.calls, 1);
}

TEST_F(MouseTest, VerticalStepIsDownUpOrNoneWhateverTheSize) {
    struct Case {
        int horizontal, vertical;
        std::int16_t step;
    };
    // The sign of the vertical count alone decides: 1 and 900 both give one step down, and -5,-1
    // gives up although it moved further sideways. Purely horizontal motion gives no step but is
    // cleared too, so it can't build up.
    const Case cases[] = {
        {0, 1, MOUSE_STEP_DOWN},  {0, 900, MOUSE_STEP_DOWN}, {-5, -1, MOUSE_STEP_UP},
        {0, -700, MOUSE_STEP_UP}, {12, 0, MOUSE_STEP_NONE},  {-40, 0, MOUSE_STEP_NONE},
    };
    pc::install_mouse_driver(MouseDriver::present);
    for (const Case& c : cases) {
        pc::add_mouse_motion(c.horizontal, c.vertical);
        std::int16_t step = -1;
        mouse_vertical_step(step);
        EXPECT_EQ(step, c.step) << c.horizontal << "," << c.vertical;
        EXPECT_FALSE(pc::mouse_motion_pending()) << "the read clears both counters";
    }
}

TEST_F(MouseTest, WithoutAMouseKeysComeStraightFromTheKeyboard) {
    pc::install_mouse_driver(MouseDriver::present);  // a driver, but not detected
    machine().type("a");
    machine().motion(0, 30);  // not looked at
    machine().extended(pc::scan::UP);
    machine().type("\xAC");  // character 172 reads as KEY_UP too
    machine().extended(pc::scan::F1);
    machine().type("\x1b");
    // 172 is 100 plus Up's scan code 72, the value KEY_UP has, so the typed character and the
    // extended key can't be told apart.
    EXPECT_EQ(viewer_keys(), (std::vector<KeyCode>{'a', KEY_UP, 172, KEY_F1, KEY_ESC}));
}

TEST_F(MouseTest, VerticalMotionGivesUpAndDownAndHorizontalMotionNothing) {
    install_present_mouse();
    machine().motion(0, -3);
    machine().motion(25, 0);
    machine().motion(0, 8);
    machine().motion(-4, 0);
    machine().extended(pc::scan::PGDN);
    machine().motion(3, -1);
    // Six events give four keys: the motions 25,0 and -4,0 are swallowed and the reader goes on
    // waiting.
    EXPECT_EQ(viewer_keys(), (std::vector<KeyCode>{KEY_UP, KEY_DOWN, KEY_PGDN, KEY_UP}));
}

TEST_F(MouseTest, ALargeFlickIsOneStepAndOnlyLaterMotionCountsNext) {
    install_present_mouse();
    machine().motion(0, -500);
    machine().type("q");
    EXPECT_EQ(viewer_keys(), (std::vector<KeyCode>{KEY_UP, 'q'}));
}

TEST_F(MouseTest, MotionWinsOverAKeyWaitingAtTheSameMoment) {
    install_present_mouse();
    // Key and motion are put in place directly, not scripted, so both are pending before the first
    // read. The key isn't lost; it comes with the next call.
    pc::push_extended_key(pc::scan::PGUP);
    pc::add_mouse_motion(0, 2);
    EXPECT_EQ(viewer_keys(), (std::vector<KeyCode>{KEY_DOWN, KEY_PGUP}));
}

}  // namespace
}  // namespace qordox
