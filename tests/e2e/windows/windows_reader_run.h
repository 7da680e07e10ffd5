// Running a Windows reader under Wine in a pseudo-terminal: the reader and its Wine prefix, a
// reader of one's own made by qordox-make from the Windows build, and its menu awaited.
#pragma once

#include <string>

#include "e2e/pty_harness.h"
#include "platform/cups/private_cups.h"
#include "tool_run.h"

namespace test::e2e {

inline constexpr int VIEWER_ITEM_ROW = 17;
inline constexpr int EXPORT_ITEM_ROW = 18;
// Wine's first start in a prefix takes seconds.
inline constexpr int START_TIMEOUT_MS = 60000;

// qordox.exe of the Windows build, or `reader` (a path), under Wine in the tests' prefix.
LaunchOptions windows_reader(const std::string& reader = QX_WINDOWS_READER);

// qordox-make run in `dir` with `inputs` (its options but the target's), making `name` in
// `dir` from the Windows build's reader; its path. A failure to make it fails the test.
std::string make_windows_reader(const tools::ScratchDir& dir, const std::string& inputs,
                                const std::string& name);

// The menu shows item row `item_row` highlighted.
bool menu_shown(const VirtualTerminal& screen, int item_row = VIEWER_ITEM_ROW);

// Runs until the menu shows, its first item highlighted.
void wait_for_menu(PtySession& run);

// Ends the prefix's Wine server and what it runs. Wine's services keep the environment of the
// process that started them, CUPS_SERVER too: a test that chooses its spooler starts afresh.
void restart_wine();

// `options` made to print through Wine's spooler to `cups`, whose default queue `queue` is:
// Wine started afresh, and the queue marked raw for the user, for Wine hands a RAW job to CUPS
// unmarked.
void print_through(const PrivateCups& cups, const std::string& queue, LaunchOptions& options);

std::string repeat(const std::string& piece, int count);

}  // namespace test::e2e
