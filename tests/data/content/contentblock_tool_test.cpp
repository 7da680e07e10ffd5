// The contentblock program as the build runs it: the generated source and block, its messages
// and its status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/content_block_format.h"
#include "data/content_check.h"
#include "data/little_endian.h"
#include "tools/tool_run.h"

namespace {

using test::tools::run_tool;
using test::tools::ScratchDir;

// Each test starts with a valid set of input files in a scratch directory, and a failure test then
// overwrites one input or passes different arguments.
class ContentblockTool : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.write("doc.txt", "one\ntwo\n");
        dir_.write("menu.ans", "\x1b[1;37mMenu\r\n");
        dir_.write("exit.ans", "Exit\r\n");
    }
    // The single quotes keep a shell from taking | as a pipe. They are not part of the value: the
    // block is expected to hold |14Bye without them.
    std::string contentblock(const std::string& more) const {
        return std::string(CONTENTBLOCK) + " --text " + path("doc.txt") + " --menu " +
               path("menu.ans") + " --exit " + path("exit.ans") + " --farewell '|14Bye' --cpp " +
               path("out.cpp") + " --binary " + path("out.bin") + more;
    }
    std::string path(const std::string& name) const { return dir_.path(name).string(); }
    ScratchDir dir_;
};

TEST_F(ContentblockTool, WritesTheBlockAndTheSourceDefiningItInItsSection) {
    const auto run = run_tool(contentblock(""));
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string block = dir_.read("out.bin");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data());
    EXPECT_TRUE(qordox::check_content_block(bytes, block.size()).ok());
    const std::uint8_t* farewell_row =
        bytes + qordox::content_entry_row_at(qordox::ContentEntry::farewell);
    // The farewell's table row begins with the offset of its text from the start of the block. The
    // explicit length 7 counts the six characters of |14Bye plus the null that must follow them.
    EXPECT_EQ(block.substr(qordox::read_u32(farewell_row), 7), std::string("|14Bye\0", 7));
    const std::string source = dir_.read("out.cpp");
    EXPECT_NE(source.find("[[gnu::section(QORDOX_CONTENT_SECTION), gnu::used]]\n"
                          "alignas(CONTENT_ENTRY_ALIGN) const unsigned char "
                          "built_in_content[CONTENT_CAPACITY] = {\n    0x51, 0x44, 0x58,"),
              std::string::npos)
        << source;
}

TEST_F(ContentblockTool, ADocumentBreakingALimitFailsWithItsPlaceAndNoOutput) {
    dir_.write("doc.txt", "fine\n" + std::string(81, 'x') + "\n");
    // An output from an earlier run is put in place first, so its absence afterwards shows that a
    // failed run removes it and does not merely skip writing.
    dir_.write("out.cpp", "stale");
    const auto run = run_tool(contentblock(""));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(path("doc.txt") + ":2:"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir_.path("out.cpp")));
    EXPECT_FALSE(std::filesystem::exists(dir_.path("out.bin")));
}

TEST_F(ContentblockTool, AFarewellOverItsLimitFailsAndNamesIt) {
    // The command is spelled out because contentblock() already passes a farewell. It has no
    // output options, yet the expected failure is the farewell's length: 1025 is one byte over the
    // limit.
    const auto run = run_tool(std::string(CONTENTBLOCK) + " --text " + path("doc.txt") +
                              " --menu " + path("menu.ans") + " --exit " + path("exit.ans") +
                              " --farewell " + std::string(1025, 'x'));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "contentblock: farewell of 1025 bytes, over 1024\n");
}

TEST_F(ContentblockTool, RefusesMissingOrUnknownArguments) {
    for (const std::string& arguments :
         {std::string(""), std::string(" --text a.txt"), std::string(" --bogus x")}) {
        const auto run = run_tool(std::string(CONTENTBLOCK) + arguments);
        // Status 2 marks a command line that can't be used, while the tests above expect 1 for
        // content that breaks a limit.
        EXPECT_EQ(run.status, 2) << arguments;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(run.output.rfind("contentblock: ", 0), 0u) << run.output;
    }
}

}  // namespace
