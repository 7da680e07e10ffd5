// A storm of resizes, down to 1x1 and up past 80x25 with pauses of random length (none at all
// between some), over the menu, the viewer and the search dialog: back at 80x25 the screen is
// the one before the storm cell for cell (cursor included), the program still answers keys, and
// it ends as usual on a restored terminal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/faults/fault_run.h"
#include "e2e/reader_content.h"

namespace test::faults {
namespace {

constexpr int TRIALS = 3;
constexpr int STORM_RESIZES = 30;

// Sizes that every storm visits (in a random order), then random ones.
const std::vector<std::pair<int, int>> EDGE_SIZES = {{1, 1},   {1, 25},  {80, 1},  {2, 2},
                                                     {79, 25}, {80, 24}, {81, 26}, {200, 60}};

std::vector<std::pair<int, int>> storm_sizes(std::mt19937& random) {
    std::vector<std::pair<int, int>> sizes = EDGE_SIZES;
    while (sizes.size() < STORM_RESIZES) {
        sizes.emplace_back(random_between(random, 1, 160), random_between(random, 1, 50));
    }
    std::shuffle(sizes.begin(), sizes.end(), random);
    return sizes;
}

class ResizeStorm : public ::testing::TestWithParam<Place> {};

TEST_P(ResizeStorm, LeavesTheScreenAsItWas) {
    const Place place = GetParam();
    run_trials(
        std::string("resize storm in ") + place_name(place), TRIALS, [&](std::mt19937& random) {
            e2e::PtySession run(qordox_options());
            ASSERT_TRUE(reach(run, place));
            const std::string before = whole_screen(run.screen());

            for (const auto& [cols, rows] : storm_sizes(random)) {
                run.resize(cols, rows);
                pause_ms(run,
                         random_between(random, 0, 3) == 0 ? 0 : random_between(random, 1, 30));
            }
            // A terminal too small: what fits, and the notice on its last row.
            run.resize(60, 20);
            const std::string notice =
                std::string(" qordox needs a terminal of at least 80x25 ").substr(0, 60);
            EXPECT_TRUE(run.wait_until([&] {
                return run.screen().row_text(20).rfind(notice, 0) == 0;
            })) << run.screen().screen_text();

            run.resize(80, 25);
            ASSERT_TRUE(run.wait_until([&] { return whole_screen(run.screen()) == before; }, 5000))
                << "want\n"
                << before << "see\n"
                << whole_screen(run.screen());
            ASSERT_TRUE(run.settle());
            EXPECT_EQ(whole_screen(run.screen()), before);

            leave_by_escape(run);
            ASSERT_TRUE(run.wait_exit());
            EXPECT_EQ(run.exit_status().describe(), "exit 0");
            EXPECT_TRUE(terminal_restored(run));
            const std::string farewell = e2e::farewell_line().text;
            EXPECT_EQ(run.screen().row_text(1).substr(0, farewell.size()), farewell);
            EXPECT_TRUE(nothing_partial_left(run));
        });
}

INSTANTIATE_TEST_SUITE_P(Places, ResizeStorm,
                         ::testing::Values(Place::menu, Place::viewer, Place::search_dialog),
                         place_test_name);

}  // namespace
}  // namespace test::faults
