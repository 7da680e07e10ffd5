// The screenpack program as the build runs it: its outputs, its messages and its status.
#include <gtest/gtest.h>

#include <filesystem>

#include "tool_run.h"

namespace {

using test::tools::run_tool;
using test::tools::ScratchDir;

std::string screenpack(const std::string& arguments) {
    return std::string(SCREENPACK) + " " + arguments;
}

TEST(ScreenpackTool, PacksIntoBinaryAndReports) {
    ScratchDir dir;
    dir.write("art.ans", "\x1b[1;33;44mHi\r\n");
    const auto run =
        run_tool(screenpack("--name hello_screen --report --binary " +
                            dir.path("out.bin").string() + " " + dir.path("art.ans").string()));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "hello_screen: 30 bytes, 2 cells, rows 1-1\n");
    EXPECT_EQ(dir.read("out.bin"),
              std::string("\x0E\x11Hi") + std::string(25, '\x18') + std::string(1, '\0'));
}

TEST(ScreenpackTool, WritesAnImageBackAsAnsi) {
    ScratchDir dir;
    dir.write("image.bin", std::string("\x0E\x11Hi\x18", 5));
    const auto run = run_tool(screenpack("--to-ans " + dir.path("back.ans").string() + " " +
                                         dir.path("image.bin").string()));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(dir.read("back.ans"), "\x1b[0m\x1b[0;1;33;44mHi\r\n\x1b[0m");
}

TEST(ScreenpackTool, FailsOnArtThatDoesNotFitAndRemovesStaleOutput) {
    ScratchDir dir;
    dir.write("art.ans", "x\r\n\x1b[2;90Hy");
    dir.write("out.bin", "stale");
    const auto run = run_tool(screenpack("--name s --binary " + dir.path("out.bin").string() + " " +
                                         dir.path("art.ans").string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, dir.path("art.ans").string() +
                              ":2:1: the art is wider than 80 columns: ESC[2;90H moves to "
                              "column 90\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path("out.bin")));
}

TEST(ScreenpackTool, RefusesAnImageLongerThanTheExpanderTakes) {
    ScratchDir dir;
    dir.write("image.bin", std::string(65536, 'x'));
    const auto run = run_tool(screenpack("--to-ans " + dir.path("back.ans").string() + " " +
                                         dir.path("image.bin").string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, dir.path("image.bin").string() +
                              ": 65536 bytes; a packed screen holds at most 65535\n");
}

TEST(ScreenpackTool, RefusesAMissingNameOrMode) {
    const auto run = run_tool(screenpack("art.ans"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output.rfind("screenpack: give --name NAME to pack art or --to-ans OUT.ans", 0),
              0u)
        << run.output;
}

}  // namespace
