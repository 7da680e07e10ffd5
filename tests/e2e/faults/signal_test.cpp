// SIGTERM, SIGHUP and SIGQUIT at random moments in each place of the real qordox: the program
// dies of the signal with the terminal restored and no partial ASCII.DOX left. Half the trials
// send the signal at a random moment after the key that leads into the place (so it may meet
// the way in), half at a random moment once the place is shown.
#include <signal.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/faults/fault_run.h"
#include "support/signal_case.h"

namespace test::faults {
namespace {

constexpr int TRIALS = 4;
constexpr int SLOW_COMMIT_MS = 200;

using test::SignalCase;

struct Case {
    SignalCase signal;
    Place place;
    int span_ms;  // the random moment falls in 0..span_ms
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.signal.name << " in " << place_name(c.place);
}

class SignalAtRandomMoment : public ::testing::TestWithParam<Case> {};

TEST_P(SignalAtRandomMoment, DiesOfItWithTheTerminalRestored) {
    const Case& c = GetParam();
    const std::string row = std::string(c.signal.name) + " in " + place_name(c.place);
    int trial = 0;
    run_trials(row, TRIALS, [&](std::mt19937& random) {
        const bool on_the_way_in = trial++ % 2 == 0;
        // The export takes no time of itself; its commit is made to last, so that a moment
        // after Enter often meets the temporary file on disk.
        e2e::PtySession run(c.place == Place::export_run ? slow_commit_options(SLOW_COMMIT_MS)
                                                         : qordox_options());
        if (on_the_way_in) {
            if (c.place != Place::menu) {
                ASSERT_TRUE(reach(run, place_before(c.place)));
            }
            enter_from_before(run, c.place);
        } else {
            ASSERT_TRUE(reach(run, c.place));
        }
        const int moment = random_between(random, 0, c.span_ms);
        SCOPED_TRACE((on_the_way_in ? "after the key, " : "once shown, ") + std::to_string(moment) +
                     " ms");
        pause_ms(run, moment);
        run.signal(c.signal.sig);
        ASSERT_TRUE(run.wait_exit()) << run.screen().screen_text();
        EXPECT_TRUE(ended_cleanly_by(run, c.signal.sig));
    });
}

constexpr SignalCase SIGNALS[] = {{"TERM", SIGTERM}, {"HUP", SIGHUP}, {"QUIT", SIGQUIT}};

std::vector<Case> all_cases() {
    std::vector<Case> cases;
    for (const SignalCase& s : SIGNALS) {
        cases.push_back({s, Place::menu, 300});
        cases.push_back({s, Place::viewer, 200});
        cases.push_back({s, Place::search_dialog, 200});
        cases.push_back({s, Place::message_box, 1500});
        cases.push_back({s, Place::export_run, 300});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Places, SignalAtRandomMoment, ::testing::ValuesIn(all_cases()),
                         [](const auto& info) {
                             return std::string(info.param.signal.name) + "_in_" +
                                    place_name(info.param.place);
                         });

}  // namespace
}  // namespace test::faults
