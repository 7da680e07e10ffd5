// A reader made from the built-in one without menu, exit screen or farewell of its own gets
// neutral ones drawn from its title, with no word of the built-in reader's maker, as art that
// --extract gives back to edit; a template with screens of its own keeps them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "make_run.h"
#include "qordox_make/neutral_screens.h"
#include "screenpack/ans_reader.h"
#include "shell/menu_layout.h"
#include "tool_run.h"

namespace {

using test::make::qordox_make;
using test::tools::ScratchDir;

// The words of the built-in reader's maker, which a neutral screen never shows.
const std::vector<std::string> BRAND = {"QOR", "Moonwater", "DoX", "MOONWATER"};

// The text of the art's row (from 1), columns `first` to `last`.
std::string cells(const std::string& art, int row, int first, int last) {
    const screenpack::ReadResult read =
        screenpack::read_ans(art, "art", screenpack::Encoding::code_page, pc::code_page_437());
    std::string text;
    for (int column = first; column <= last; ++column) {
        text += static_cast<char>(read.grid[(row - 1) * screenpack::ART_COLS + column - 1].ch);
    }
    return text;
}

TEST(NeutralScreens, AReaderOfATextAloneShowsItsTitleAndNoBrand) {
    ScratchDir dir;
    test::make::write_sources(dir);
    dir.write("Tide tables.txt", test::make::PAGE_TEXT);
    const auto made = qordox_make(dir, "-q --text 'Tide tables.txt' --template qordox -o tide");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(made.output, "");  // the menu's items are where the menu highlights them
    ASSERT_EQ(qordox_make(dir, "-q --extract src tide").status, 0);
    EXPECT_EQ(dir.read("src/title.txt"), "Tide tables\n");
    EXPECT_EQ(dir.read("src/farewell.txt"), "|14Thanks for reading |15Tide tables|14!\n");
    const std::string menu = dir.read("src/menu.ans");
    EXPECT_NE(menu.find("Tide tables"), std::string::npos);
    EXPECT_NE(dir.read("src/exit.ans").find("Tide tables"), std::string::npos);
    for (const std::string file : {"menu.ans", "exit.ans", "farewell.txt", "title.txt"}) {
        for (const std::string& word : BRAND) {
            EXPECT_EQ(dir.read("src/" + file).find(word), std::string::npos)
                << file << ": " << word;
        }
    }
    for (int item = 0; item < qordox::MENU_ITEM_COUNT; ++item) {
        const std::string label = cells(menu, qordox::menu_item_row(item), qordox::MENU_LABEL_COL,
                                        qordox::MENU_LABEL_LAST_COL);
        EXPECT_NE(label.find_first_not_of(' '), std::string::npos) << "item " << item;
    }
    // The extracted art is art like any other: made again from it, the reader is the same.
    const auto again = qordox_make(dir,
                                   "-q --text 'Tide tables.txt' --menu src/menu.ans --exit "
                                   "src/exit.ans --farewell \"$(cat src/farewell.txt)\" "
                                   "--title 'Tide tables' --template qordox -o again");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(dir.read("again") == dir.read("tide"));
}

// The title, from the first source that gives one.
struct TitleCase {
    const char* name;
    const char* arguments;
    const char* title;     // title.txt
    const char* farewell;  // farewell.txt
};

class NeutralTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(NeutralTitle, ComesFromTheFirstSourceThatGivesOne) {
    ScratchDir dir;
    test::make::write_sources(dir);
    std::filesystem::create_directories(dir.path("notes"));
    dir.write("notes/Harbour.guide.txt", test::make::PAGE_TEXT);
    dir.write("notes/guide.md", "# Tide tables\n\n" + test::make::PAGE_TEXT);
    const auto made = qordox_make(dir, std::string("-q --template qordox ") + GetParam().arguments +
                                           " -o reader < notes/Harbour.guide.txt");
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_EQ(qordox_make(dir, "-q --extract src reader").status, 0);
    EXPECT_EQ(dir.read("src/title.txt"), std::string(GetParam().title) + "\n");
    EXPECT_EQ(dir.read("src/farewell.txt"), std::string(GetParam().farewell) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, NeutralTitle,
    ::testing::Values(TitleCase{"given", "--title 'Tide | tables' --text notes/Harbour.guide.txt",
                                "Tide | tables",
                                "|14Thanks for reading |15Tide \xE2\x94\x82 tables|14!"},
                      TitleCase{"markdown_heading", "--text notes/guide.md", "Tide tables",
                                "|14Thanks for reading |15Tide tables|14!"},
                      TitleCase{"document_file", "--text notes/Harbour.guide.txt", "Harbour.guide",
                                "|14Thanks for reading |15Harbour.guide|14!"},
                      TitleCase{"standard_input", "--text -", "", "|14Thanks for reading!"},
                      TitleCase{"menu_sauce",
                                "--text notes/Harbour.guide.txt --menu " CMAKE_READER_SOURCES
                                "/art/moebius_ice.ans",
                                "Bright", "|14Thanks for reading |15Bright|14!"},
                      TitleCase{"exit_art_alone", "--exit exit.ans", "", "|14Thanks for reading!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NeutralScreens, AFarewellKeepsToItsRow) {
    const std::string farewell = qordox_make::neutral_farewell(std::string(100, 'x'));
    EXPECT_EQ(farewell, "|14Thanks for reading |15" + std::string(57, 'x') + "...|14!");
}

}  // namespace
