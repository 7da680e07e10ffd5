// The terminal is left as it was found on every way out: modes, mouse reporting, cursor, normal
// screen, and the last screen's rows printed above the prompt.
#include <signal.h>

#include <gtest/gtest.h>

#include <ostream>

#include "e2e/job_control.h"
#include "e2e/pty_harness.h"
#include "support/signal_case.h"

namespace test::e2e {
namespace {

// The probe running with its test card on the screen and the mouse reported.
void wait_for_card(PtySession& run) {
    ASSERT_TRUE(run.wait_for_text("qordox terminal probe")) << run.screen().screen_text();
    // Checked before anything ends the probe: restored() says something later only if the modes
    // were changed first.
    ASSERT_TRUE(run.screen().alt_screen());
    ASSERT_EQ(run.screen().mouse_mode(), 3);
}

TEST(TerminalExit, NormalEndRestoresTheTerminalAndLeavesTheLastScreen) {
    PtySession run(probe_options());
    wait_for_card(run);
    run.type("q");
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
    // Columns count from 1 with both ends included, so 1 to 22 covers the farewell's 22
    // characters.
    EXPECT_EQ(run.screen().row_text(1, 1, 22), "Goodbye from the probe");
    EXPECT_EQ(run.screen().row_attrs(1, 1, 2), "1E1E");
    // The cursor waits on the row under the farewell, where the prompt will go.
    EXPECT_EQ(run.screen().cursor().row, 2);
}

TEST(TerminalExit, FatalErrorRestoresTheTerminalAndLeavesTheMessage) {
    PtySession run(probe_options());
    wait_for_card(run);
    run.type("f");
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "exit 255");
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
    EXPECT_EQ(run.screen().row_text(1, 1, 21), "ERROR: Unknown error!");
    EXPECT_EQ(run.screen().row_text(2), std::string(80, ' '));
}

using test::SignalCase;

class TerminalExitBySignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(TerminalExitBySignal, RestoresTheTerminalThenDiesOfTheSignal) {
    PtySession run(probe_options());
    wait_for_card(run);
    run.signal(GetParam().sig);
    ASSERT_TRUE(run.wait_exit());
    // "signal N" rather than "exit N" means that the probe restores the terminal and still dies of
    // the signal itself, so its parent sees the true cause.
    EXPECT_EQ(run.exit_status().describe(), "signal " + std::to_string(GetParam().sig));
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
    EXPECT_EQ(run.screen().row_text(1, 1, 21), "qordox terminal probe");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalExitBySignal,
                         ::testing::Values(SignalCase{"TERM", SIGTERM}, SignalCase{"QUIT", SIGQUIT},
                                           SignalCase{"INT", SIGINT}, SignalCase{"SEGV", SIGSEGV},
                                           SignalCase{"ABRT", SIGABRT}),
                         test::signal_case_name);

TEST(TerminalExit, AbortRestoresTheTerminal) {
    PtySession run(probe_options());
    wait_for_card(run);
    // Here a key makes the probe abort by itself, where the suite above sends SIGABRT from
    // outside.
    run.type("x");
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "signal " + std::to_string(SIGABRT));
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
}

TEST(TerminalExit, ClosedTerminalEndsTheProgramAtOnce) {
    PtySession run(probe_options());
    wait_for_card(run);
    run.hang_up();
    ASSERT_TRUE(run.wait_exit());
    // The end is judged by the status alone, since the terminal that would take the restoring
    // bytes is gone.
    EXPECT_EQ(run.exit_status().describe(), "signal " + std::to_string(SIGHUP));
}

TEST(TerminalExit, StopRestoresTheTerminalAndContinueRepaints) {
    PtySession run(as_shell_job(probe_options()));  // so that the stop is a real one
    wait_for_card(run);
    const pid_t probe = job_pid(run);
    // Sent to the probe's own pid, as the session runs it as a job of a shell.
    kill(probe, SIGTSTP);
    // Both conditions share one wait because the process state and the terminal's bytes reach the
    // test by separate ways. State T is a process stopped by a signal.
    ASSERT_TRUE(run.wait_until([&] {
        return process_state(probe) == 'T' && run.modes().restored();
    })) << run.modes().describe();
    run.send("\r");  // the shell's fg
    ASSERT_TRUE(run.wait_until([&] {
        return run.screen().alt_screen() &&
               run.screen().screen_text().find("qordox terminal probe") != std::string::npos;
    })) << run.screen().screen_text();
    EXPECT_EQ(run.screen().mouse_mode(), 3);
    run.type("q");
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
}

TEST(TerminalExit, NoTerminalGivesAClearErrorAndFailure) {
    const DetachedRun run = run_without_terminal(probe_binary());
    EXPECT_EQ(run.status.describe(), "exit 1");
    EXPECT_EQ(run.stdout_text, "");
    // rfind from position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(run.stderr_text.rfind("terminal_probe: no terminal", 0), 0u) << run.stderr_text;
    // The first newline being the last character means that the message is one whole line. For an
    // empty text both sides would be the largest value and compare equal, but the check above
    // fails on it.
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << run.stderr_text;
}

TEST(TerminalExit, AClosedStandardOutputIsAWriteErrorNotADeathBySignal) {
    LaunchOptions options;
    // Writing to a pipe with no reader raises SIGPIPE, which kills by default; exit 1 with a
    // message shows that the program takes the error from the write instead.
    options.stdout_closed_pipe = true;
    PtySession run(options);
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "exit 1");
    EXPECT_NE(run.output().find("qordox: write error: Broken pipe\r\n"), std::string::npos)
        << run.output();
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
}

TEST(TerminalExit, RealProgramRestoresTheTerminal) {
    PtySession run;
    // Either outcome ends the wait, so a program that finishes early does not hold the test until
    // the timeout.
    ASSERT_TRUE(run.wait_until([&] { return !run.running() || run.screen().alt_screen(); }));
    if (run.running()) {
        run.settle();
        run.signal(SIGTERM);
    }
    ASSERT_TRUE(run.wait_exit());
    // Both endings pass: the program may finish with success, or die of SIGTERM, which is 15.
    EXPECT_TRUE(run.exit_status().describe() == "exit 0" ||
                run.exit_status().describe() == "signal 15")
        << run.exit_status().describe();
    EXPECT_TRUE(run.modes().restored()) << run.modes().describe();
}

TEST(TerminalExit, RealProgramWithoutTerminalGivesAClearError) {
    const DetachedRun run = run_without_terminal(qordox_binary());
    EXPECT_EQ(run.status.describe(), "exit 1");
    EXPECT_EQ(run.stderr_text.rfind("qordox: no terminal", 0), 0u) << run.stderr_text;
}

}  // namespace
}  // namespace test::e2e
