// SIGTSTP then SIGCONT, with qordox as a job of a shell with job control (bash, set -m), as a
// user's shell runs it: the program stops for real with the terminal restored, and `fg` brings
// it back with every row painted again. And SIGTSTP that the system refuses (qordox leading a
// session of its own, with no job control to continue it): the program goes on in its own
// screen and modes rather than drawing over the normal screen.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/faults/fault_run.h"
#include "e2e/job_control.h"
#include "e2e/reader_content.h"

namespace test::faults {
namespace {

constexpr int TRIALS = 3;

class StopAndContinue : public ::testing::TestWithParam<Place> {};

TEST_P(StopAndContinue, RestoresWhileStoppedAndRepaintsEveryRowOnResume) {
    const Place place = GetParam();
    run_trials(
        std::string("SIGTSTP and SIGCONT in ") + place_name(place), TRIALS,
        [&](std::mt19937& random) {
            e2e::PtySession run(e2e::as_shell_job(qordox_options()));
            ASSERT_TRUE(reach(run, place));
            const std::string before = whole_screen(run.screen());
            const pid_t program = e2e::job_pid(run);
            ASSERT_GT(program, 0);
            pause_ms(run, random_between(random, 0, 100));

            kill(program, SIGTSTP);
            ASSERT_TRUE(run.wait_until([&] {
                return e2e::process_state(program) == 'T' && run.modes().restored();
            })) << run.modes().describe()
                << ", state " << e2e::process_state(program);
            pause_ms(run, random_between(random, 0, 100));

            // The shell's fg continues the job: everything it writes from here on, shown
            // on a terminal that has seen nothing else, is the screen from before.
            run.mark_output();
            run.send("\r");
            ASSERT_TRUE(run.wait_until([&] {
                return e2e::process_state(program) != 'T' && run.screen().alt_screen() &&
                       whole_screen(run.screen()) == before;
            })) << whole_screen(run.screen());
            ASSERT_TRUE(run.settle());
            e2e::VirtualTerminal fresh;
            fresh.write(run.output_since_mark());
            EXPECT_EQ(whole_screen(fresh), before);
            EXPECT_EQ(run.screen().mouse_mode(), 3);

            leave_by_escape(run);
            ASSERT_TRUE(run.wait_exit());
            EXPECT_EQ(run.exit_status().describe(), "exit 0");
            EXPECT_TRUE(terminal_restored(run));
            // (Below what the shell wrote about the job.)
            EXPECT_NE(run.screen().screen_text().find(e2e::farewell_line().text), std::string::npos)
                << run.screen().screen_text();
        });
}

TEST(StopRefused, TheProgramGoesOnInItsOwnScreen) {
    run_trials("SIGTSTP refused, in a message box", TRIALS, [&](std::mt19937& random) {
        e2e::PtySession run(qordox_options());
        ASSERT_TRUE(reach(run, Place::viewer));
        const std::string viewer = whole_screen(run.screen());
        run.press(e2e::Key::f2);
        ASSERT_TRUE(reach_message_box_from_viewer(run));
        pause_ms(run, random_between(random, 0, 1000));

        run.signal(SIGTSTP);
        // The box closes on time, on the program's screen, in the program's modes.
        ASSERT_TRUE(run.wait_until([&] { return whole_screen(run.screen()) == viewer; }))
            << whole_screen(run.screen());
        ASSERT_TRUE(run.settle());
        EXPECT_TRUE(run.running());
        EXPECT_TRUE(run.screen().alt_screen());
        EXPECT_EQ(run.screen().mouse_mode(), 3);
        EXPECT_FALSE(run.modes().termios_as_before);
        EXPECT_TRUE(viewer_answers_then_ends(run));
    });
}

INSTANTIATE_TEST_SUITE_P(Places, StopAndContinue,
                         ::testing::Values(Place::menu, Place::viewer, Place::search_dialog),
                         place_test_name);

}  // namespace
}  // namespace test::faults
