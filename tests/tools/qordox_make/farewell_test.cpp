#include <gtest/gtest.h>

#include <string>

#include "qordox_make/farewell_markup.h"

namespace {

using qordox_make::farewell_from_utf8;
using qordox_make::farewell_to_utf8;

struct FarewellCase {
    const char* what;
    std::string text;
    std::string error;  // the first; empty when accepted
};

class Farewell : public ::testing::TestWithParam<FarewellCase> {};

TEST_P(Farewell, IsCheckedWithItsColumn) {
    const auto result = farewell_from_utf8(GetParam().text, pc::code_page_437());
    EXPECT_EQ(result.ok() ? "" : result.errors.front(), GetParam().error) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Markup, Farewell,
    ::testing::Values(
        FarewellCase{"the built-in line", "|14Thanks for choosing |12Q|15O|09R|07/|11Moonwater!",
                     ""},
        FarewellCase{"an empty line", "", ""},
        FarewellCase{"80 shown characters and codes", "|01" + std::string(80, 'x') + "|02", ""},
        FarewellCase{"81 shown characters", "|01" + std::string(81, 'x'),
                     "--farewell:1:84: the farewell shows 81 characters; one row holds 80"},
        FarewellCase{"blinking black", "|16Bye|07!", ""},
        FarewellCase{"a colour over 16", "ab|17c",
                     "--farewell:1:3: a colour code is '|' and two digits from 00 to 16"},
        FarewellCase{"one digit", "|7x",
                     "--farewell:1:1: a colour code is '|' and two digits from 00 to 16"},
        FarewellCase{"a bar at the end", "Bye|",
                     "--farewell:1:4: a colour code is '|' and two digits from 00 to 16"},
        FarewellCase{"a character code page 437 lacks", "|14\xC3\xA9\xE2\x82\xAC",
                     "--farewell:1:5: character U+20AC is not in code page 437"},
        FarewellCase{"a tab", "a\tb", "--farewell:1:2: character U+0009 is a control character"},
        FarewellCase{"a glyph of a control code", "\xE2\x98\xBA",
                     "--farewell:1:1: character U+263A is code page 437 control code 1, which it "
                     "cannot hold"},
        FarewellCase{"bytes that are not UTF-8", "ok\xFF", "--farewell:1:3: invalid UTF-8"}));

TEST(Farewell, ConvertsToCodePage437AndBack) {
    const std::string text = "|14Gr\xC3\xBC\xC3\x9F\x65 \xE2\x96\x91";  // "Grüße ░"
    const auto result = farewell_from_utf8(text, pc::code_page_437());
    ASSERT_TRUE(result.ok()) << result.errors.front();
    EXPECT_EQ(result.markup,
              "|14Gr\x81\xE1"
              "e \xB0");
    EXPECT_EQ(farewell_to_utf8(result.markup, pc::code_page_437()), text);
}

TEST(Farewell, ReportsEveryError) {
    const auto result = farewell_from_utf8("|99a\x01|1", pc::code_page_437());
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{
                  "--farewell:1:1: a colour code is '|' and two digits from 00 to 16",
                  "--farewell:1:5: character U+0001 is a control character",
                  "--farewell:1:6: a colour code is '|' and two digits from 00 to 16",
              }));
    EXPECT_TRUE(result.markup.empty());
}

}  // namespace
