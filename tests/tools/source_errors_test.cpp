#include "source_errors.h"

#include <gtest/gtest.h>

namespace {

using tool_source::ProblemKind;
using tool_source::ProblemTally;

const ProblemKind NUL{"a NUL byte, shown as a blank", "NUL bytes, shown as blanks"};
const ProblemKind OSC{"an OSC sequence, skipped", "OSC sequences, skipped"};

TEST(ProblemTally, OneLinePerKindWithItsCountAndFirstPlace) {
    ProblemTally tally("art.ans");
    EXPECT_TRUE(tally.empty());
    tally.add(NUL, 5, 54);
    tally.add(OSC, 6, 1);
    tally.add(NUL, 7, 2, 140);
    EXPECT_EQ(tally.lines("warning: "),
              (std::vector<std::string>{
                  "art.ans:5:54: warning: 141 NUL bytes, shown as blanks; the first here",
                  "art.ans:6:1: warning: an OSC sequence, skipped"}));
    EXPECT_EQ(tally.lines("").back(), "art.ans:6:1: an OSC sequence, skipped");
}

TEST(SourceErrorLimit, CountsTheLinesOfTheWholeRun) {
    std::vector<std::string> lines;
    tool_source::SourceErrors first("a.txt", lines);
    for (int i = 1; i <= 12; ++i) {
        first.add(i, 1, "bad");
    }
    tool_source::SourceErrors second("b.ans", lines);
    for (int i = 1; i <= 12; ++i) {
        second.add(i, 1, "bad");
    }
    tool_source::limit_lines(lines);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[19], "b.ans:8:1: bad");
    EXPECT_EQ(lines[20], "too many errors; stopped after the first 20");

    std::vector<std::string> few{"a.txt:1:1: bad"};
    tool_source::limit_lines(few);
    EXPECT_EQ(few, std::vector<std::string>{"a.txt:1:1: bad"});
}

}  // namespace
