// Lines too wide folded at spaces, keeping an indent and a list item's hanging indent.
#include "docimage/line_folding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using docimage::fold_line;

// Words of `letters` letters each, `count` of them, with one space between.
std::string words(std::size_t count, std::size_t letters, char letter = 'w') {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + std::string(letters, letter);
    }
    return text;
}

struct FoldCase {
    const char* what;
    std::string line;
    std::vector<std::string> lines;
    std::vector<std::size_t> cut_words;
};

class Folding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Folding, FoldsAsAReaderOfPlainTextExpects) {
    const FoldCase& c = GetParam();
    const docimage::FoldedLine folded = fold_line(c.line, 20);
    EXPECT_EQ(folded.lines, c.lines) << c.what;
    EXPECT_EQ(folded.cut_words, c.cut_words) << c.what;
    for (const std::string& line : folded.lines) {
        EXPECT_LE(line.size(), 20u) << c.what;
    }
}

// Folded to 20 columns, to keep the cases short.
INSTANTIATE_TEST_SUITE_P(
    Lines, Folding,
    ::testing::Values(FoldCase{"a line that fits", words(4, 4), {words(4, 4)}, {}},
                      FoldCase{
                          "exactly the width", std::string(20, 'x'), {std::string(20, 'x')}, {}},
                      FoldCase{"at the last space that fits, the space dropped",
                               words(5, 4),  // "wwww wwww wwww wwww wwww": 24 columns
                               {words(4, 4), "wwww"},
                               {}},
                      FoldCase{"a run of spaces at the break dropped on both sides",
                               "aaaa bbbb cccc   dddd  eeee",
                               {"aaaa bbbb cccc", "dddd  eeee"},
                               {}},
                      FoldCase{"spaces past the last column are nothing to fold",
                               words(4, 4) + std::string(10, ' '),
                               {words(4, 4)},
                               {}},
                      FoldCase{"an indent kept on the lines after",
                               "  " + words(6, 4),
                               {"  " + words(3, 4), "  " + words(3, 4)},
                               {}},
                      FoldCase{"a list item's hanging indent",
                               "- " + words(6, 4),
                               {"- " + words(3, 4), "  " + words(3, 4)},
                               {}},
                      FoldCase{"a numbered item, indented",
                               " 12. " + words(5, 4),
                               {" 12. " + words(3, 4), "     " + words(2, 4)},
                               {}},
                      FoldCase{"a dash that is no marker",
                               "-- " + words(5, 4),
                               {"-- " + words(3, 4), words(2, 4)},
                               {}},
                      FoldCase{"a word longer than a line, cut at the width",
                               "ab " + std::string(30, 'x'),
                               {"ab", std::string(20, 'x'), std::string(10, 'x')},
                               {3}},
                      FoldCase{"an indent too deep to hang from",
                               std::string(12, ' ') + words(3, 4),
                               {std::string(12, ' ') + "wwww", "wwww wwww"},
                               {}}));

// A bullet is a marker by the character it shows in the page: 869's middle dot is code 136,
// and 852's codes 249 and 250 are a diaeresis and a dot above, no bullets.
TEST(Folding, KnowsThePagesOwnBullets) {
    const struct {
        unsigned page;
        std::string marker;
        bool hangs;
    } cases[] = {
        {437, "\xF9", true}, {866, "\xF9", true},  {869, "\x88", true},
        {852, "\xFE", true}, {852, "\xFA", false}, {437, "\x88", false},
    };
    for (const auto& c : cases) {
        const docimage::FoldedLine folded =
            fold_line(c.marker + " " + words(6, 4), 20, *pc::find_code_page(c.page));
        ASSERT_EQ(folded.lines.size(), 2u) << c.page;
        EXPECT_EQ(folded.lines[1], (c.hangs ? "  " : "") + words(3, 4)) << c.page;
    }
}

}  // namespace
