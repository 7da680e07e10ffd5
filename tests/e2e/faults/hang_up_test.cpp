// The terminal closed under the running qordox, in each place: the program ends within a second
// (by SIGHUP; or, when SIGHUP is blocked and only the end of input tells, with status 128 + 1)
// and spends no CPU time on the way, with no partial ASCII.DOX left.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <string>

#include "e2e/faults/fault_run.h"

namespace test::faults {
namespace {

constexpr int TRIALS = 3;
// The program must be gone this soon after the hang-up.
constexpr int EXIT_WITHIN_MS = 1000;
// CPU time it may spend between the hang-up and its end: leaving costs next to nothing, a loop
// that spins on the closed terminal would take the whole second.
constexpr long MAX_CPU_MS = 200;

long ticks_to_ms(long ticks) {
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

// CPU time (user and system) a running process has used so far.
long process_cpu_ms(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) {
            utime = std::stol(field);
        } else if (i == 15) {
            stime = std::stol(field);
        }
    }
    return ticks_to_ms(utime + stime);
}

// CPU time of this process's children that have been waited for.
long waited_children_cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

struct Case {
    Place place;
    bool hangup_blocked;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << place_name(c.place) << (c.hangup_blocked ? ", SIGHUP blocked" : "");
}

class HangUp : public ::testing::TestWithParam<Case> {};

TEST_P(HangUp, EndsWithinASecondWithoutSpinning) {
    const Case& c = GetParam();
    const std::string row = std::string("terminal closed in ") + place_name(c.place) +
                            (c.hangup_blocked ? ", SIGHUP blocked" : "");
    run_trials(row, TRIALS, [&](std::mt19937& random) {
        e2e::LaunchOptions options = qordox_options();
        if (c.hangup_blocked) {
            options.args = {options.program};
            options.program = QX_BLOCKED_HANGUP;
        }
        e2e::PtySession run(options);
        ASSERT_TRUE(reach(run, c.place));
        pause_ms(run, random_between(random, 0, 200));

        const long children_before = waited_children_cpu_ms();
        const long used_before = process_cpu_ms(run.pid());
        run.hang_up();
        ASSERT_TRUE(run.wait_exit(EXIT_WITHIN_MS)) << "still running after the hang-up";
        const long used_after = waited_children_cpu_ms() - children_before - used_before;
        EXPECT_LE(used_after, MAX_CPU_MS);
        EXPECT_EQ(run.exit_status().describe(), c.hangup_blocked ? "exit 129" : "signal 1");
        EXPECT_TRUE(nothing_partial_left(run));
    });
}

INSTANTIATE_TEST_SUITE_P(Places, HangUp,
                         ::testing::Values(Case{Place::menu, false}, Case{Place::viewer, false},
                                           Case{Place::search_dialog, false},
                                           Case{Place::message_box, false},
                                           Case{Place::export_run, false},
                                           Case{Place::viewer, true},
                                           Case{Place::message_box, true}),
                         [](const auto& info) {
                             return std::string(place_name(info.param.place)) +
                                    (info.param.hangup_blocked ? "_hangup_blocked" : "");
                         });

}  // namespace
}  // namespace test::faults
