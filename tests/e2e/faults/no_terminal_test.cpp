// qordox where there is no terminal to run in: no controlling terminal at all (standard input
// from /dev/null, a session of its own), or a terminal that cannot place the cursor. A one-line
// error on standard error that says so, status 1, nothing written to standard output, and the
// terminal (when there is one) as it was.
#include <gtest/gtest.h>

#include <string>

#include "e2e/faults/fault_run.h"

namespace test::faults {
namespace {

constexpr int TRIALS = 3;

::testing::AssertionResult one_line_starting(const std::string& text, const std::string& start) {
    if (text.rfind(start, 0) == 0 && text.find('\n') == text.size() - 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "standard error: \"" << text << "\"";
}

TEST(NoTerminal, NoControllingTerminalGivesAClearErrorAndStatus1) {
    run_trials("no controlling terminal", TRIALS, [](std::mt19937&) {
        const e2e::DetachedRun run = e2e::run_without_terminal(e2e::qordox_binary());
        EXPECT_EQ(run.status.describe(), "exit 1");
        EXPECT_EQ(run.stdout_text, "");
        EXPECT_TRUE(one_line_starting(run.stderr_text, "qordox: no terminal"));
        EXPECT_NE(run.stderr_text.find("run it in a terminal"), std::string::npos);
    });
}

TEST(NoTerminal, ATerminalThatCannotPlaceTheCursorGivesAClearErrorAndStatus1) {
    run_trials("terminal that cannot place the cursor", TRIALS, [](std::mt19937&) {
        e2e::LaunchOptions options = qordox_options();
        options.term = "dumb";
        options.stdin_null = true;
        e2e::PtySession run(options);
        ASSERT_TRUE(run.wait_exit());
        EXPECT_EQ(run.exit_status().describe(), "exit 1");
        EXPECT_TRUE(terminal_restored(run));
        EXPECT_NE(run.screen().screen_text().find(
                      "qordox: the terminal (TERM=dumb) cannot position the cursor"),
                  std::string::npos)
            << run.screen().screen_text();
    });
}

}  // namespace
}  // namespace test::faults
