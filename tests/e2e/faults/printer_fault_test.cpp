// Printing from the real qordox to a private CUPS scheduler, through a socket that holds the
// job in the middle of its document (stalling_proxy.h). While it is held, the printer is
// stopped or removed, or the scheduler ends: the not-ready message, then the viewer as it was,
// still answering keys. Or a signal comes: the program dies of it on a restored terminal.
#include <signal.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "e2e/faults/fault_run.h"
#include "e2e/faults/stalling_proxy.h"
#include "platform/cups/private_cups.h"
#include "support/signal_case.h"

namespace test::faults {
namespace {

constexpr int TRIALS = 3;
constexpr const char* QUEUE = "faults";
// More than any status request sends on one connection; less than the job's document.
constexpr std::size_t HOLD_AFTER = 2048;
constexpr const char* NOTICE = "  Now Printing... Press [^X] to Abort  ";
constexpr int MESSAGE_ROW = 12;

// A scheduler of the test's own with the default queue, and the holding socket before it.
class HeldPrintJob : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::PrivateCups::cupsd_installed()) {
            GTEST_SKIP() << test::PrivateCups::NOT_INSTALLED;
        }
    }

    // A fresh scheduler and proxy for one trial.
    ::testing::AssertionResult start_scheduler() {
        proxy_.reset();
        cups_.reset();  // first: it sets the environment of this process back as it goes
        cups_ = std::make_unique<test::PrivateCups>();
        if (!cups_->start_with_default_queue(QUEUE)) {
            return ::testing::AssertionFailure() << cups_->error();
        }
        proxy_ = std::make_unique<StallingProxy>(cups_->socket_path(), HOLD_AFTER);
        if (!proxy_->listening()) {
            return ::testing::AssertionFailure() << proxy_->error();
        }
        return ::testing::AssertionSuccess();
    }
    void TearDown() override {
        proxy_.reset();
        cups_.reset();
    }

    e2e::LaunchOptions printing_options() const {
        e2e::LaunchOptions options = qordox_options();
        options.env.emplace_back("CUPS_SERVER", proxy_->socket_path());
        return options;
    }

    // From the viewer, F2: the notice is up and the job held in the middle of its document.
    ::testing::AssertionResult print_until_held(e2e::PtySession& run) {
        run.press(e2e::Key::f2);
        if (!run.wait_for_text(NOTICE)) {
            return ::testing::AssertionFailure() << "no printing notice:\n"
                                                 << run.screen().screen_text();
        }
        if (!proxy_->wait_held()) {
            return ::testing::AssertionFailure() << "the job was never held";
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<test::PrivateCups> cups_;
    std::unique_ptr<StallingProxy> proxy_;
};

struct PrinterFault {
    const char* name;
    void (*apply)(test::PrivateCups& cups, StallingProxy& proxy);
};

void PrintTo(const PrinterFault& f, std::ostream* os) {
    *os << f.name;
}

class PrinterGoesAway : public HeldPrintJob, public ::testing::WithParamInterface<PrinterFault> {};

TEST_P(PrinterGoesAway, IsToldAsNotReadyAndTheViewerGoesOn) {
    const PrinterFault& fault = GetParam();
    run_trials(std::string("printer ") + fault.name + " in the middle of a job", TRIALS,
               [&](std::mt19937& random) {
                   ASSERT_TRUE(start_scheduler());
                   e2e::PtySession run(printing_options());
                   ASSERT_TRUE(reach(run, Place::viewer));
                   const std::string viewer = whole_screen(run.screen());
                   ASSERT_TRUE(print_until_held(run));
                   pause_ms(run, random_between(random, 0, 200));

                   // (The fault's commands take their time: the screen is watched meanwhile.)
                   std::thread apply([&] { fault.apply(*cups_, *proxy_); });
                   EXPECT_TRUE(run.wait_until([&] {
                       return run.screen().row_text(MESSAGE_ROW, 29, 50) ==
                              "  Printer not ready!  ";
                   })) << run.screen().screen_text();
                   apply.join();
                   EXPECT_TRUE(run.wait_until([&] { return whole_screen(run.screen()) == viewer; }))
                       << run.screen().screen_text();
                   EXPECT_TRUE(viewer_answers_then_ends(run));
                   EXPECT_TRUE(nothing_partial_left(run));
               });
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrinterGoesAway,
    ::testing::Values(
        PrinterFault{"stopped",
                     [](test::PrivateCups& cups, StallingProxy& proxy) {
                         EXPECT_TRUE(cups.run_tool({"cupsdisable", QUEUE})) << cups.error();
                         proxy.release();
                     }},
        PrinterFault{"removed",
                     [](test::PrivateCups& cups, StallingProxy& proxy) {
                         EXPECT_TRUE(cups.run_tool({"lpadmin", "-x", QUEUE})) << cups.error();
                         proxy.release();
                     }},
        PrinterFault{"scheduler_stopped",
                     [](test::PrivateCups& cups, StallingProxy&) { cups.stop(); }}),
    [](const auto& info) { return std::string(info.param.name); });

using test::SignalCase;

class SignalWhilePrinting : public HeldPrintJob,
                            public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalWhilePrinting, DiesOfItWithTheTerminalRestored) {
    const SignalCase& c = GetParam();
    run_trials(std::string(c.name) + " while printing", TRIALS, [&](std::mt19937& random) {
        ASSERT_TRUE(start_scheduler());
        e2e::PtySession run(printing_options());
        ASSERT_TRUE(reach(run, Place::viewer));
        ASSERT_TRUE(print_until_held(run));
        pause_ms(run, random_between(random, 0, 200));
        run.signal(c.sig);
        ASSERT_TRUE(run.wait_exit());
        EXPECT_TRUE(ended_cleanly_by(run, c.sig));
    });
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhilePrinting,
                         ::testing::Values(SignalCase{"TERM", SIGTERM}, SignalCase{"HUP", SIGHUP},
                                           SignalCase{"QUIT", SIGQUIT}),
                         test::signal_case_name);

}  // namespace
}  // namespace test::faults
