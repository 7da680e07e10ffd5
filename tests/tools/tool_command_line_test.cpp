// Every build-time tool's command line: --help, --version and usage errors alike.
#include <gtest/gtest.h>

#include <string>

#include "tool_run.h"

namespace {

using test::tools::run_tool;

struct ToolCase {
    const char* name;
    const char* program;
};

class ToolCommandLine : public ::testing::TestWithParam<ToolCase> {
  protected:
    test::tools::ToolRun run(const std::string& arguments) const {
        return run_tool(std::string(GetParam().program) + " " + arguments);
    }
    std::string name() const { return GetParam().name; }
};

TEST_P(ToolCommandLine, HelpPrintsTheUsage) {
    const auto help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: " + name() + " ", 0), 0u) << help.output;
}

TEST_P(ToolCommandLine, VersionPrintsTheProjectVersion) {
    const auto version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, name() + " " PROJECT_VERSION "\n");
}

TEST_P(ToolCommandLine, UsageErrorsNameTheToolAndExitWithTwo) {
    for (const std::string& arguments : {std::string("--bogus"), std::string("")}) {
        const auto refused = run(arguments);
        EXPECT_EQ(refused.status, 2) << arguments;
        EXPECT_EQ(refused.output.rfind(name() + ": ", 0), 0u) << refused.output;
        EXPECT_NE(refused.output.find("\nTry '" + name() + " --help' for more information.\n"),
                  std::string::npos)
            << refused.output;
    }
    EXPECT_EQ(run("--bogus").output.rfind(name() + ": unknown option '--bogus'\n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolCommandLine,
                         ::testing::Values(ToolCase{"docimage", DOCIMAGE},
                                           ToolCase{"screenpack", SCREENPACK},
                                           ToolCase{"contentblock", CONTENTBLOCK},
                                           ToolCase{"font_atlas", FONT_ATLAS}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
