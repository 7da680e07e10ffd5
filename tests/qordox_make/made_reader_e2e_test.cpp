// A reader made by qordox-make, copied to a folder of its own and run in a real terminal.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/pty_harness.h"
#include "make_run.h"

namespace {

using make_test::qordox_make;
using tool_test::ScratchDir;

TEST(MadeReader, RunsFromAnyFolderWithItsOwnContent) {
    ScratchDir dir;
    make_test::write_sources(dir);
    const auto made = qordox_make(dir,
                                  "--text doc.txt --menu menu.ans --exit exit.ans "
                                  "--farewell '|14So long, |11reader' -o reader");
    ASSERT_EQ(made.status, 0) << made.output;
    std::filesystem::create_directory(dir.path("elsewhere"));
    std::filesystem::copy_file(dir.path("reader"), dir.path("elsewhere/manual"));
    // With the original gone and only the renamed copy left to run, the reader cannot depend on
    // the path or file name it was made under.
    std::filesystem::remove(dir.path("reader"));

    e2e::LaunchOptions options;
    options.program = dir.path("elsewhere/manual").string();
    e2e::PtySession run(options);
    // The program draws on its own time in the terminal, so each step waits for text of the
    // expected screen before reading cells or sending the next key. Without the wait, a key or a
    // check could come too early.
    ASSERT_TRUE(run.wait_for_text("Read it"));
    EXPECT_EQ(run.screen().row_text(12, 30, 39), "OUR MANUAL");
    run.press(e2e::Key::enter);
    ASSERT_TRUE(run.wait_for_text("Second line"));
    EXPECT_EQ(run.screen().row_text(4, 1, 14), "Our own manual");
    EXPECT_EQ(run.screen().row_text(6, 1, 16), "        indented");
    run.press(e2e::Key::escape);
    ASSERT_TRUE(run.wait_for_text("Save it"));
    run.press(e2e::Key::escape);
    ASSERT_TRUE(run.wait_for_text("See you"));
    run.type("x");
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().code, 0);
    // The colour codes |14 and |11 of the farewell are consumed, not printed, which leaves 15
    // characters in columns 1 to 15.
    EXPECT_EQ(run.screen().row_text(1, 1, 15), "So long, reader");
}

}  // namespace
