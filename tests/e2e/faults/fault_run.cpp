#include "e2e/faults/fault_run.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "e2e/reader_content.h"
#include "shell/menu_layout.h"
#include "support/file_bytes.h"

namespace test::faults {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The menu's items: rows of the labels, the column looked at, the highlighted attribute.
constexpr int VIEWER_ITEM_ROW = qordox::menu_item_row(0);
constexpr int EXPORT_ITEM_ROW = qordox::menu_item_row(1);
constexpr int LABEL_COL = qordox::MENU_LABEL_COL;
constexpr const char* HIGHLIGHTED = "1F";

constexpr int SEARCH_FIELD_COL = 25;
constexpr int SEARCH_FIELD_ROW = 12;
constexpr int MESSAGE_ROW = 12;

bool menu_shown(const e2e::VirtualTerminal& screen) {
    return e2e::menu_item_highlighted(screen, VIEWER_ITEM_ROW);
}

bool highlighted(const e2e::VirtualTerminal& screen, int row) {
    return screen.row_attrs(row, LABEL_COL, LABEL_COL) == HIGHLIGHTED;
}

bool viewer_first_page(const e2e::VirtualTerminal& screen) {
    return screen.row_text(2).find("Search F1") != std::string::npos &&
           e2e::viewer_shows(screen, 0);
}

bool search_dialog_open(const e2e::VirtualTerminal& screen) {
    return screen.row_text(11, 22, 59) == "   Enter text string to search for:   " &&
           screen.cursor().visible && screen.cursor().col == SEARCH_FIELD_COL &&
           screen.cursor().row == SEARCH_FIELD_ROW;
}

bool not_ready_message(const e2e::VirtualTerminal& screen) {
    return screen.row_text(MESSAGE_ROW, 29, 50) == "  Printer not ready!  ";
}

bool export_done(const e2e::VirtualTerminal& screen) {
    return screen.screen_text().find("[ Press any key to continue ]") != std::string::npos;
}

::testing::AssertionResult waited(bool done, const char* what, const e2e::PtySession& run) {
    if (done) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "no " << what << " (" << run.exit_status().describe() << "), the screen:\n"
           << run.screen().screen_text();
}

int failed_parts() {
    const ::testing::TestResult* result =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i) {
        failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    }
    return failed;
}

// How many trials a row runs.
int trial_count(int usual) {
    if (const char* asked = std::getenv("QORDOX_FAULT_TRIALS")) {
        const int count = std::atoi(asked);
        if (count > 0) {
            return count;
        }
    }
    return usual;
}

// The random source of one trial.
std::mt19937 trial_random(std::string_view row, int trial) {
    std::seed_seq seed{static_cast<unsigned>(std::hash<std::string_view>{}(row)),
                       static_cast<unsigned>(trial)};
    return std::mt19937(seed);
}

}  // namespace

int random_between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

void pause_ms(e2e::PtySession& run, int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    run.wait_until([&] { return Clock::now() >= until; }, ms + 1000);
}

e2e::LaunchOptions qordox_options() {
    e2e::LaunchOptions options;
    options.env.emplace_back("CUPS_SERVER", "/nonexistent/qordox-no-scheduler.sock");
    return options;
}

namespace {

// A preloaded shim; AddressSanitizer must be told that its runtime is not loaded first.
void preload(e2e::LaunchOptions& options, const char* shim) {
    options.env.emplace_back("LD_PRELOAD", shim);
    const char* asan = std::getenv("ASAN_OPTIONS");
    options.env.emplace_back("ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") +
                                                 (asan != nullptr && *asan != '\0' ? ":" : "") +
                                                 "verify_asan_link_order=0");
}

}  // namespace

e2e::LaunchOptions slow_commit_options(int ms) {
    e2e::LaunchOptions options = qordox_options();
    preload(options, QX_SLOW_FSYNC_SHIM);
    options.env.emplace_back("QX_SLOW_FSYNC_MS", std::to_string(ms));
    return options;
}

e2e::LaunchOptions failing_malloc_options(std::size_t bytes, const std::string& arm_file) {
    e2e::LaunchOptions options = qordox_options();
    preload(options, QX_FAILING_MALLOC_SHIM);
    options.env.emplace_back("QX_FAIL_MALLOC_BYTES", std::to_string(bytes));
    options.env.emplace_back("QX_FAIL_MALLOC_ARM", arm_file);
    return options;
}

const char* place_name(Place place) {
    switch (place) {
        case Place::menu:
            return "menu";
        case Place::viewer:
            return "viewer";
        case Place::search_dialog:
            return "search_dialog";
        case Place::message_box:
            return "message_box";
        case Place::export_run:
            return "export";
    }
    return "?";
}

void PrintTo(Place place, std::ostream* os) {
    *os << place_name(place);
}

std::string place_test_name(const ::testing::TestParamInfo<Place>& info) {
    return place_name(info.param);
}

Place place_before(Place place) {
    switch (place) {
        case Place::search_dialog:
        case Place::message_box:
            return Place::viewer;
        default:
            return Place::menu;
    }
}

void enter_from_before(e2e::PtySession& run, Place place) {
    switch (place) {
        case Place::menu:
            break;
        case Place::viewer:
            run.press(e2e::Key::enter);
            break;
        case Place::search_dialog:
            run.press(e2e::Key::f1);
            break;
        case Place::message_box:
            run.press(e2e::Key::f2);
            break;
        case Place::export_run:
            choose_export(run);
            run.press(e2e::Key::enter);
            break;
    }
}

::testing::AssertionResult reach(e2e::PtySession& run, Place place) {
    const e2e::VirtualTerminal& screen = run.screen();
    if (place == Place::menu) {
        return waited(run.wait_until([&] {
            return menu_shown(screen) && highlighted(screen, VIEWER_ITEM_ROW);
        }) && run.settle(),
                      "menu", run);
    }
    if (auto before = reach(run, place_before(place)); !before) {
        return before;
    }
    enter_from_before(run, place);
    switch (place) {
        case Place::viewer:
            return waited(run.wait_until([&] { return viewer_first_page(screen); }) && run.settle(),
                          "viewer", run);
        case Place::search_dialog:
            return waited(
                run.wait_until([&] { return search_dialog_open(screen); }) && run.settle(),
                "search dialog", run);
        case Place::message_box:
            return waited(run.wait_until([&] { return not_ready_message(screen); }), "message box",
                          run);
        case Place::export_run:
            return wait_export_done(run);
        case Place::menu:
            break;
    }
    return ::testing::AssertionSuccess();
}

void choose_export(e2e::PtySession& run) {
    run.press(e2e::Key::down);
    run.wait_until([&] { return highlighted(run.screen(), EXPORT_ITEM_ROW); });
    run.settle();
}

::testing::AssertionResult wait_export_done(e2e::PtySession& run) {
    return waited(run.wait_until([&] { return export_done(run.screen()); }) && run.settle(),
                  "export box", run);
}

::testing::AssertionResult reach_message_box_from_viewer(e2e::PtySession& run) {
    return waited(run.wait_until([&] { return not_ready_message(run.screen()); }), "message box",
                  run);
}

void leave_by_escape(e2e::PtySession& run) {
    for (int i = 0; i < 6 && run.running(); ++i) {
        run.press(e2e::Key::escape);
        run.wait_input_read();
        run.settle();
    }
}

::testing::AssertionResult viewer_answers_then_ends(e2e::PtySession& run) {
    run.press(e2e::Key::down);
    if (!run.wait_until([&] { return e2e::viewer_shows(run.screen(), 1); })) {
        return ::testing::AssertionFailure() << "Down did not move the viewer:\n"
                                             << run.screen().screen_text();
    }
    leave_by_escape(run);
    if (!run.wait_exit()) {
        return ::testing::AssertionFailure() << "Esc did not end the program";
    }
    if (run.exit_status().describe() != "exit 0") {
        return ::testing::AssertionFailure() << "ended by " << run.exit_status().describe();
    }
    return terminal_restored(run);
}

std::string whole_screen(const e2e::VirtualTerminal& screen) {
    std::string out = screen.screen_text();
    for (int row = 1; row <= screen.rows(); ++row) {
        out += screen.row_attrs(row) + "\n";
    }
    // (Where a hidden cursor stands does not show.)
    const e2e::CursorState cursor = screen.cursor();
    out += cursor.visible ? "cursor shown at " + std::to_string(cursor.col) + "," +
                                std::to_string(cursor.row) + "\n"
                          : std::string("cursor hidden\n");
    return out;
}

std::string complete_export() {
    static const std::string bytes = [] {
        std::string lines;
        for (int i = 0; i < e2e::document_lines(); ++i) {
            lines += e2e::line_bytes(i);
            lines += "\r\n";
        }
        return lines;
    }();
    return bytes;
}

std::vector<std::string> leftovers(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name == "ASCII.DOX" && test::file_bytes(entry.path().string()) == complete_export()) {
            continue;
        }
        names.push_back(name);
    }
    return names;
}

::testing::AssertionResult terminal_restored(const e2e::PtySession& run) {
    const e2e::TerminalModes modes = run.modes();
    if (modes.restored()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "terminal left with " << modes.describe();
}

::testing::AssertionResult nothing_partial_left(const e2e::PtySession& run) {
    const std::vector<std::string> names = leftovers(run.directory());
    if (names.empty()) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "left in the directory:";
    for (const std::string& name : names) {
        failure << " " << name;
    }
    return failure;
}

::testing::AssertionResult ended_cleanly_by(const e2e::PtySession& run, int sig) {
    const std::string wanted = "signal " + std::to_string(sig);
    if (run.exit_status().describe() != wanted) {
        return ::testing::AssertionFailure()
               << "ended by " << run.exit_status().describe() << ", not " << wanted;
    }
    if (auto restored = terminal_restored(run); !restored) {
        return restored;
    }
    return nothing_partial_left(run);
}

void run_trials(std::string_view row, int usual,
                const std::function<void(std::mt19937& random)>& trial) {
    const int count = trial_count(usual);
    int passed = 0;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(std::string(row) + ", trial " + std::to_string(i));
        std::mt19937 random = trial_random(row, i);
        const int failed_before = failed_parts();
        trial(random);
        passed += failed_parts() == failed_before ? 1 : 0;
    }
    std::cout << "[ figures  ] " << row << ": " << passed << " of " << count << " trials passed\n";
    ::testing::Test::RecordProperty("trials", count);
    ::testing::Test::RecordProperty("passed", passed);
}

}  // namespace test::faults
