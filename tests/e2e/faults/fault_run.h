// What the fault tests share: qordox launched with no printer in reach, the ways to each place
// of the program, the checks made after every fault, and the trials with their random delays.
//
//   faults::run_trials("TERM in the viewer", 5, [](std::mt19937& random) {
//       e2e::PtySession run(faults::qordox_options());
//       ASSERT_TRUE(faults::reach(run, faults::Place::viewer));
//       faults::pause_ms(run, faults::random_between(random, 0, 300));
//       run.signal(SIGTERM);
//       ASSERT_TRUE(run.wait_exit());
//       EXPECT_TRUE(faults::ended_cleanly_by(run, SIGTERM));
//   });
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_harness.h"

namespace test::faults {

int random_between(std::mt19937& random, int low, int high);
// Pumps the session's output for `ms` (a random moment is a pause of this kind).
void pause_ms(e2e::PtySession& run, int ms);

// The real qordox, with libcups pointed at a socket where no scheduler listens: printing finds
// no printer, and the machine's own spooler is never asked.
e2e::LaunchOptions qordox_options();
// The same with the shim that makes every fsync() wait `ms` first (tests/e2e/faults/
// slow_fsync_shim.c): an export then spends that long with its temporary file on disk.
e2e::LaunchOptions slow_commit_options(int ms);
// The same with the shim that fails malloc() of `bytes` once `arm_file` exists
// (failing_malloc_shim.c). It stands in front of AddressSanitizer's malloc() too.
e2e::LaunchOptions failing_malloc_options(std::size_t bytes, const std::string& arm_file);

// The places of the program that a fault may meet.
enum class Place { menu, viewer, search_dialog, message_box, export_run };
const char* place_name(Place place);
void PrintTo(Place place, std::ostream* os);
// A test parameterised by a place, named after it (for INSTANTIATE_TEST_SUITE_P).
std::string place_test_name(const ::testing::TestParamInfo<Place>& info);

// Brings a fresh run to `place` and waits until it is shown there and quiet (the export: until
// its box asks for a key; a message box: until it is shown).
::testing::AssertionResult reach(e2e::PtySession& run, Place place);
// Sends the key that leads from the place before `place` into it, the place before it being
// already reached. The first place, the menu, has no key: it is the start.
void enter_from_before(e2e::PtySession& run, Place place);
Place place_before(Place place);
// In the menu: moves to the export's item and waits until it is highlighted and quiet.
void choose_export(e2e::PtySession& run);
// After Enter on the export's item: waits for its box to ask for a key.
::testing::AssertionResult wait_export_done(e2e::PtySession& run);
// After F2 in the viewer: waits for "  Printer not ready!  " (no printer is in reach).
::testing::AssertionResult reach_message_box_from_viewer(e2e::PtySession& run);

// Esc until the program has ended: out of a dialog, the viewer, the menu, then the exit
// screen's one key.
void leave_by_escape(e2e::PtySession& run);

// In the viewer on its first page: Down moves it on a line, and Esc then ends the program as
// usual (status 0, the terminal restored).
::testing::AssertionResult viewer_answers_then_ends(e2e::PtySession& run);

// The whole screen as rows of text then rows of PC attributes, then the cursor (where it
// stands only when it is shown).
std::string whole_screen(const e2e::VirtualTerminal& screen);

// The bytes a complete export writes.
std::string complete_export();
// Names in the run's directory other than a complete ASCII.DOX (a partial ASCII.DOX, a
// temporary .ASCII.DOX.* file, anything else).
std::vector<std::string> leftovers(const std::string& directory);
// The run ended by `sig`, the terminal restored and no partial file left.
::testing::AssertionResult ended_cleanly_by(const e2e::PtySession& run, int sig);
::testing::AssertionResult terminal_restored(const e2e::PtySession& run);
::testing::AssertionResult nothing_partial_left(const e2e::PtySession& run);

// Runs `trial` (which asserts as a test body does) `usual` times, or QORDOX_FAULT_TRIALS times
// when that is set (a longer loop than `make test` runs). Each trial has its own random source,
// seeded by the row's name and the trial's number, so that a failing trial can be run again.
// Reports the row's figures: trials and passes, on standard output and as a
// property of the test.
void run_trials(std::string_view row, int usual,
                const std::function<void(std::mt19937& random)>& trial);

}  // namespace test::faults
