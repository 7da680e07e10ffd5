// A reader that shrinks while qordox-make reads it (another program rewriting it at that
// moment) is refused with one line: the file is read into memory, where no access can fault as
// one to a mapping of it past its new end would (SIGBUS).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "make_run.h"

namespace {

namespace fs = std::filesystem;
using test::tools::ScratchDir;

// qordox-make run in `dir` with `reader` cut to half its size once its size is known.
test::tools::ToolRun run_shrinking(const ScratchDir& dir, const std::string& reader,
                                   const std::string& arguments) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asan_options =
        std::string(asan != nullptr && *asan != '\0' ? asan + std::string(":") : "") +
        "verify_asan_link_order=0";
    return test::tools::run_tool("cd '" + dir.path("").string() +
                                 "' && LD_PRELOAD=" + SHRINKING_FILE_SHIM +
                                 " QX_SHRINK_FILE=" + reader + " ASAN_OPTIONS=" + asan_options +
                                 " " + QORDOX_MAKE + " " + arguments + " 2>&1");
}

TEST(ShrinkingReader, IsRefusedWithOneLineAndNoFault) {
    const struct {
        const char* what;
        const char* arguments;
        const char* written;  // what must not be there after
    } cases[] = {
        {"extracted", "--extract src qordox", "src"},
        {"as the template", "--template qordox --text doc.txt -o out", "out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        test::make::write_sources(dir);
        const auto size = fs::file_size(dir.path("qordox"));
        const auto run = run_shrinking(dir, "qordox", c.arguments);
        EXPECT_EQ(fs::file_size(dir.path("qordox")), size / 2);  // the shim did cut it
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(run.output.starts_with("qordox: ")) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
        EXPECT_FALSE(fs::exists(dir.path(c.written)));
    }
}

}  // namespace
