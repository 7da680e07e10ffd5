// The line --check prints when the inputs are sound: the title and author the reader will
// carry, then each input's size against its limit.
#include "qordox_make/summary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace qordox_make {
namespace {

template <std::size_t N>
void set_field(std::array<char, N>& field, const char* text) {
    field.fill(' ');  // padded with blanks, as SAUCE pads
    std::memcpy(field.data(), text, std::strlen(text));
}

// A menu art record with a SAUCE title and author as given ("" for none).
qordox::ScreenRecord record(const char* title, const char* author) {
    qordox::ScreenRecord menu;
    menu.has_sauce = true;
    set_field(menu.sauce.title, title);
    set_field(menu.sauce.author, author);
    return menu;
}

struct SummaryCase {
    const char* what;
    qordox::ScreenRecord menu_record;
    std::string title;  // the reader's own, set when given on the command line
    std::string line;
};

class CheckSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(CheckSummary, SaysWhatTheInputsHold) {
    const SummaryCase& c = GetParam();
    Inputs inputs;
    inputs.menu = "menu.ans";
    inputs.farewell = "|14Bye";
    Content content;
    content.menu.assign(300, 0);
    content.menu_record = c.menu_record;
    content.title = c.title;
    content.farewell = "|14Bye";
    EXPECT_EQ(check_summary(inputs, content), c.line) << c.what;
}

const std::string SIZES =
    "--menu menu.ans: packed in 300 of 8192 bytes; --farewell: 3 of 80 columns";

INSTANTIATE_TEST_SUITE_P(
    Records, CheckSummary,
    ::testing::Values(
        SummaryCase{"title and author", record("Harbour notes", "Ann Other"), "",
                    "all sound: \"Harbour notes\" by Ann Other; " + SIZES},
        SummaryCase{"a title alone, in code page 437", record("Caf\x82", ""), "",
                    "all sound: \"Caf\xC3\xA9\"; " + SIZES},
        SummaryCase{"an author alone", record("", "Ann Other"), "",
                    "all sound: by Ann Other; " + SIZES},
        SummaryCase{"the reader's own title before the art's", record("Art title", "Ann"),
                    "Own title", "all sound: \"Own title\" by Ann; " + SIZES},
        SummaryCase{"art without SAUCE", qordox::ScreenRecord{}, "", "all sound: " + SIZES}));

TEST(PreviewSummary, SaysWhichPicturesWereDrawn) {
    const std::vector<SourceFile> files{{"menu.ans", ""}, {"exit.ans", ""}};
    EXPECT_EQ(preview_summary("shots", files, Pictures{true, {"a.png"}}),
              "shots: wrote menu.ans and exit.ans; ansilove drew 1 of the 2 PNG pictures");
}

// A page other than 437 is told, with the art whose SAUCE font chose it.
TEST(CheckSummary, TellsTheCodePageAndWhatChoseIt) {
    Inputs inputs;
    Content content;
    EXPECT_EQ(check_summary(inputs, content), "all sound:");
    content.code_page = 866;
    EXPECT_EQ(check_summary(inputs, content), "all sound: code page 866");
    EXPECT_EQ(check_summary(inputs, content, "", "menu.ans"),
              "all sound: code page 866 (menu.ans's SAUCE font)");
}

}  // namespace
}  // namespace qordox_make
