// The docimage program as the build runs it: its outputs, its messages and its status.
#include <gtest/gtest.h>

#include <filesystem>

#include "tool_run.h"

namespace {

using test::tools::run_tool;
using test::tools::ScratchDir;

std::string docimage(const ScratchDir& dir, const std::string& arguments) {
    return std::string(DOCIMAGE) + " " + arguments + " " + dir.path("doc.txt").string();
}

TEST(DocimageTool, WritesTheImageAndItsFigures) {
    ScratchDir dir;
    dir.write("doc.txt", "ab\n\nc\n");
    const auto run = run_tool(docimage(dir, "--figures --binary " + dir.path("out.bin").string()));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output,
              "lines 3\nempty lines 1\nlongest line 2\ntable offset 12\nbytes used 24\n"
              "last line offset 10\n");
    EXPECT_EQ(dir.read("out.bin"),
              std::string("\x0C\0\0\0\x03\0ab\0\0c\0\x06\0\0\0\x09\0\0\0\x0A\0\0\0", 24));
}

TEST(DocimageTool, FailsWithFileLineMessagesAndRemovesStaleOutput) {
    ScratchDir dir;
    dir.write("doc.txt", "fine\ntab\there, bell\x07\n");
    dir.write("out.bin", "stale");
    const auto run = run_tool(docimage(dir, "--binary " + dir.path("out.bin").string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, dir.path("doc.txt").string() + ":2:15: control character U+0007\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path("out.bin")));
}

TEST(DocimageTool, FailsOnAMissingSource) {
    ScratchDir dir;
    const auto run = run_tool(docimage(dir, "--binary " + dir.path("out.bin").string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              dir.path("doc.txt").string() + ": cannot open: No such file or directory\n");
}

TEST(DocimageTool, RefusesUnknownArguments) {
    ScratchDir dir;
    const auto run = run_tool(docimage(dir, "--bogus"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output,
              "docimage: unknown option '--bogus'\n"
              "Try 'docimage --help' for more information.\n");
}

}  // namespace
