// The tools' command line reader: options in full, values, operands in place, "--".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli.h"

namespace {

using tool_cli::Argument;

// Each argument read, as "--name=value", "operand", or "error: ..." (the last one read).
std::vector<std::string> read_all(std::vector<const char*> args) {
    args.insert(args.begin(), "tool");
    tool_cli::ArgumentReader reader(static_cast<int>(args.size()), args.data(),
                                    {{"--text", true}, {"--wrap", false}, {"-o", true}});
    std::vector<std::string> seen;
    while (const auto argument = reader.next()) {
        if (argument->kind == Argument::Kind::error) {
            seen.push_back("error: " + argument->error);
            break;
        }
        seen.push_back(argument->kind == Argument::Kind::operand
                           ? argument->text
                           : argument->text + "=" + argument->value);
    }
    return seen;
}

struct ReadCase {
    std::vector<const char*> args;
    std::vector<std::string> seen;
};

class ArgumentsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ArgumentsRead, InOrder) {
    EXPECT_EQ(read_all(GetParam().args), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ArgumentsRead,
    ::testing::Values(
        ReadCase{{"a", "--text", "t", "b", "--wrap", "-o", "out"},
                 {"a", "--text=t", "b", "--wrap=", "-o=out"}},
        ReadCase{{"--text=t=u", "-oout", "--text", "--wrap"},
                 {"--text=t=u", "-o=out", "--text=--wrap"}},
        ReadCase{{"--text", ""}, {"--text="}},
        ReadCase{{"--wrap", "--", "--text", "-o"}, {"--wrap=", "--text", "-o"}},
        ReadCase{{"-", "a"}, {"-", "a"}},
        ReadCase{{"--te", "t"}, {"error: unknown option '--te'; did you mean --text?"}},
        ReadCase{{"--wrpa"}, {"error: unknown option '--wrpa'; did you mean --wrap?"}},
        ReadCase{{"a", "--bogus"}, {"a", "error: unknown option '--bogus'"}},
        ReadCase{{"-x"}, {"error: unknown option '-x'"}},
        ReadCase{{"--text"}, {"error: option '--text' needs a value"}},
        ReadCase{{"-o"}, {"error: option '-o' needs a value"}},
        ReadCase{{"--wrap=yes"}, {"error: option '--wrap' takes no value"}}));

// A long option with a short form is one option, whichever form is given: the reader names
// it as given and by its place in the list.
TEST(ArgumentReader, ReadsBothFormsOfAnOption) {
    const std::vector<const char*> args = {"tool", "-o", "a", "--output=b", "--quiet", "-q"};
    tool_cli::ArgumentReader reader(6, args.data(),
                                    {{"--quiet", false, "-q"}, {"--output", true, "-o"}});
    std::vector<std::string> seen;
    while (const auto argument = reader.next()) {
        ASSERT_EQ(argument->kind, Argument::Kind::option) << argument->error;
        seen.push_back(std::to_string(argument->option) + argument->text + "=" + argument->value);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1-o=a", "1--output=b", "0--quiet=", "0-q="}));
}

TEST(ArgumentReader, TakesFurtherValuesByHand) {
    const std::vector<const char*> args = {"tool", "--wrap", "dir", "--text"};
    tool_cli::ArgumentReader reader(4, args.data(), {{"--wrap", false}});
    EXPECT_EQ(reader.next()->text, "--wrap");
    EXPECT_EQ(reader.remaining(), 2u);
    EXPECT_EQ(reader.take(), "dir");
    EXPECT_EQ(reader.take(), "--text");
    EXPECT_EQ(reader.take(), "");
    EXPECT_FALSE(reader.next().has_value());
}

}  // namespace
