// Memory that runs out for one save-under buffer, on the real qordox: a preloaded malloc()
// fails for exactly the buffer's size once the test arms it (failing_malloc_shim.c). The fatal
// message, status 255, the terminal restored with the message left on the normal screen, and
// no file left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/faults/fault_run.h"

namespace test::faults {
namespace {

namespace fs = std::filesystem;

constexpr int TRIALS = 3;
constexpr const char* NO_MEMORY = "ERROR: Not enuff memory!";

struct MemoryCase {
    const char* name;
    Place from;         // where the box is asked for
    e2e::Key key;       // the key that opens it
    std::size_t bytes;  // its save-under buffer: frame included, two bytes a cell
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class MemoryRunsOut : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(MemoryRunsOut, StopsWithTheFatalMessageOnARestoredTerminal) {
    const MemoryCase& c = GetParam();
    run_trials(std::string("memory runs out for the ") + c.name, TRIALS, [&](std::mt19937&) {
        const fs::path arm = fs::temp_directory_path() /
                             ("qordox-fail-malloc-" + std::to_string(::getpid()) + "-" + c.name);
        fs::remove(arm);
        e2e::PtySession run(failing_malloc_options(c.bytes, arm.string()));
        ASSERT_TRUE(reach(run, c.from));
        if (c.from == Place::menu) {
            choose_export(run);
        }
        std::ofstream(arm.string()) << "armed\n";
        run.press(c.key);
        ASSERT_TRUE(run.wait_exit()) << run.screen().screen_text();
        fs::remove(arm);
        EXPECT_EQ(run.exit_status().describe(), "exit 255");
        EXPECT_TRUE(terminal_restored(run));
        EXPECT_EQ(run.screen().row_text(1), NO_MEMORY + std::string(80 - 24, ' '))
            << run.screen().screen_text();
        EXPECT_TRUE(nothing_partial_left(run));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MemoryRunsOut,
    ::testing::Values(MemoryCase{"search_dialog", Place::viewer, e2e::Key::f1, 40 * 7 * 2},
                      MemoryCase{"not_ready_message", Place::viewer, e2e::Key::f2, 24 * 3 * 2},
                      MemoryCase{"export_box", Place::menu, e2e::Key::enter, 48 * 8 * 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::faults
