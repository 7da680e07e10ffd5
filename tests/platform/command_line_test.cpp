// The reader's command line as every host answers it: what runs the program, what each option
// answers, and each error as GNU getopt_long words it, under the name the program was run by.
#include "platform/command_line/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc::command_line {
namespace {

int printing_asked = 0;

std::string printing_support() {
    ++printing_asked;
    return "the test's printer";
}

constexpr HostTexts HOST{
    .screen = "test screen",
    .printing_keys = "the test's printer and Esc goes back to the menu.\n",
    .screen_needs = "The test screen must be at least 80x25.\n",
    .exit_statuses = "Exit status: 0 always.\n",
    .more = "",
    .printing_support = printing_support,
};

std::optional<Answer> answer_to(std::vector<std::string> args, std::string_view name = "qordox") {
    return answer(name, args, HOST);
}

TEST(CommandLine, NoArgumentOrDoubleDashAloneRunsTheProgram) {
    EXPECT_FALSE(answer_to({}));
    EXPECT_FALSE(answer_to({"--"}));
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // after "qordox: "
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

const BadCase BAD_CASES[] = {
    {"unknown_option", {"--frobnicate"}, "unrecognized option '--frobnicate'"},
    {"unknown_option_with_a_value", {"--foo=bar"}, "unrecognized option '--foo=bar'"},
    {"three_dashes", {"---help"}, "unrecognized option '---help'"},
    {"other_case", {"--HELP"}, "unrecognized option '--HELP'"},
    {"prefix_of_both", {"--=x"}, "option '--=x' is ambiguous; possibilities: '--help' '--version'"},
    {"short_option", {"-h"}, "invalid option -- 'h'"},
    {"short_options", {"-hx"}, "invalid option -- 'h'"},
    {"with_a_value", {"--help=all"}, "option '--help' doesn't allow an argument"},
    {"shortened_with_an_empty_value", {"--vers="}, "option '--version' doesn't allow an argument"},
    {"stray_argument", {"README"}, "unexpected argument 'README'"},
    {"lone_dash", {"-"}, "unexpected argument '-'"},
    {"empty_argument", {""}, "unexpected argument ''"},
    {"argument_after_the_options", {"--", "-x"}, "unexpected argument '-x'"},
    {"help_then_an_argument", {"--help", "extra"}, "unexpected argument 'extra'"},
    {"version_then_an_option", {"--version", "--bogus"}, "unexpected argument '--bogus'"},
};

class BadArguments : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArguments, AreOneMessageAndTheHintWithStatus2) {
    const BadCase& c = GetParam();
    const auto got = answer_to(c.args);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 2);
    EXPECT_EQ(got->out, "");
    EXPECT_EQ(got->err, "qordox: " + c.message + "\nTry 'qordox --help' for more information.\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, BadArguments, ::testing::ValuesIn(BAD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpHasTheHostsPiecesInPlace) {
    for (const char* option : {"--help", "--he", "--h"}) {
        const auto got = answer_to({option}, "manual");
        ASSERT_TRUE(got) << option;
        EXPECT_EQ(got->status, 0);
        EXPECT_EQ(got->err, "");
        EXPECT_EQ(got->out,
                  "Usage: manual [OPTION]\n"
                  "Show the built-in document on an 80x25 colour text screen in this test "
                  "screen.\n"
                  "\n"
                  "With no option, a menu offers to read the document in the viewer or to write\n"
                  "it to the file ASCII.DOX in the current directory.\n"
                  "\n"
                  "      --help     display this help and exit\n"
                  "      --version  output version information and whether printing can work\n"
                  "\n"
                  "In the menu, Up and Down choose, Enter runs the item and Esc leaves. In the\n"
                  "viewer, arrows, PgUp, PgDn, Home and End move, F1 or / searches, F2 prints to\n"
                  "the test's printer and Esc goes back to the menu.\n"
                  "\n"
                  "The test screen must be at least 80x25.\n"
                  "\n"
                  "Exit status: 0 always.\n")
            << option;
    }
}

TEST(CommandLine, VersionSaysWhatAReaderWasMadeFromAndAsksForPrintingThen) {
    printing_asked = 0;
    ASSERT_TRUE(answer_to({"--help"}));
    answer_to({"--bad"});
    EXPECT_EQ(printing_asked, 0);
    const auto own = answer_to({"--version"});
    const auto made = answer_to({"--v"}, "manual");
    EXPECT_EQ(printing_asked, 2);
    ASSERT_TRUE(own && made);
    const std::string rest =
        "Printing support: the test's printer\n"
        "License: MIT <https://opensource.org/licenses/MIT>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
    EXPECT_EQ(own->out, "qordox " PROJECT_VERSION "\n" + rest);
    EXPECT_EQ(made->out, "manual (qordox) " PROJECT_VERSION "\n" + rest);
    EXPECT_EQ(made->status, 0);
    EXPECT_EQ(made->err, "");
}

}  // namespace
}  // namespace pc::command_line
