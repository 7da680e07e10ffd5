// Art in the DOS code pages of other languages: UTF-8 art read into the page's codes and written
// back, the page's own bytes kept as they stand, characters the page lacks, and the code page a
// SAUCE font names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenpack/ans_reader.h"
#include "screenpack/ans_writer.h"
#include "screenpack/sauce.h"

namespace {

using namespace screenpack;

struct PageArt {
    unsigned page;
    const char* utf8;   // a framed line of the page's letters
    const char* bytes;  // the same in the page's bytes
};

// Box lines around letters each page has and code page 437 lacks.
const PageArt PAGE_ART[] = {
    {866, "╔═╗\r\n║Жук Ёж║\r\n╚═╝\r\n",
     "\xC9\xCD\xBB\r\n\xBA\x86\xE3\xAA \xF0\xA6\xBA\r\n\xC8\xCD\xBC\r\n"},
    {852, "┌─┐\r\n│Łódź│\r\n└─┘\r\n",
     "\xDA\xC4\xBF\r\n\xB3\x9D\xA2\x64\xAB\xB3\r\n\xC0\xC4\xD9\r\n"},
    {737, "┌─┐\r\n│Ωμέγα│\r\n└─┘\r\n",
     "\xDA\xC4\xBF\r\n\xB3\x97\xA3\xE2\x9A\x98\xB3\r\n\xC0\xC4\xD9\r\n"},
};

const pc::CodePage& page_of(unsigned number) {
    return *pc::find_code_page(number);
}

std::string second_row(const std::string& art) {
    const std::size_t start = art.find("\r\n") + 2;
    return art.substr(start, art.find("\r\n", start) - start);
}

class ArtInPage : public ::testing::TestWithParam<PageArt> {};

// UTF-8 art becomes the page's codes, the page's own bytes give the same cells, and the cells
// written back as UTF-8 through the page read back the same.
TEST_P(ArtInPage, ReadsUtf8AndItsBytesAlikeAndWritesThemBack) {
    const pc::CodePage& page = page_of(GetParam().page);
    const ReadResult utf8 = read_ans(GetParam().utf8, "art.ans", Encoding::automatic, page);
    ASSERT_TRUE(utf8.ok()) << utf8.errors.front();
    EXPECT_TRUE(utf8.warnings.empty());
    const ReadResult bytes = read_ans(GetParam().bytes, "art.ans", Encoding::code_page, page);
    ASSERT_TRUE(bytes.ok()) << bytes.errors.front();
    EXPECT_EQ(utf8.grid, bytes.grid);
    const std::string row = second_row(GetParam().bytes);
    for (std::size_t col = 0; col < row.size(); ++col) {
        EXPECT_EQ(cell_at(utf8.grid, static_cast<int>(col), 1).ch,
                  static_cast<std::uint8_t>(row[col]))
            << "column " << col + 1;
    }

    const WriteResult written = write_ans(utf8.grid, page, true);
    ASSERT_EQ(written.error, "");
    EXPECT_NE(written.ans.find(second_row(GetParam().utf8)), std::string::npos) << written.ans;
    EXPECT_EQ(read_ans(written.ans, "back.ans", Encoding::automatic, page).grid, utf8.grid);
    const WriteResult raw = write_ans(utf8.grid, page, false);
    EXPECT_EQ(read_ans(raw.ans, "back.ans", Encoding::code_page, page).grid, utf8.grid);
}

INSTANTIATE_TEST_SUITE_P(Pages, ArtInPage, ::testing::ValuesIn(PAGE_ART),
                         [](const auto& info) { return std::to_string(info.param.page); });

// A byte is the page's code as it stands, whatever glyph another page gives it.
TEST(ArtInPage, KeepsThePagesBytesAsTheyStand) {
    std::string every;
    for (int code = 0x80; code <= 0xFF; ++code) {
        every.push_back(static_cast<char>(code));
    }
    for (const unsigned number : {437u, 866u, 869u}) {
        const ReadResult read = read_ans(every, "art.ans", Encoding::code_page, page_of(number));
        ASSERT_TRUE(read.ok());
        for (int col = 0; col < 80; ++col) {
            EXPECT_EQ(cell_at(read.grid, col, 0).ch, 0x80 + col) << number;
        }
        EXPECT_EQ(cell_at(read.grid, 0, 1).ch, 0xD0) << number;
    }
}

// A page's bytes that happen to be UTF-8 as well ("╔╗" is C9 BB, the letter U+027B) are read
// as the page's when that looks the more like art.
TEST(ArtInPage, ReadsThePagesBytesThatAreAlsoUtf8AsThePage) {
    for (const unsigned number : {437u, 866u}) {
        const ReadResult read =
            read_ans("\xC9\xBB\r\n\xC8\xBC\r\n", "art.ans", Encoding::automatic, page_of(number));
        ASSERT_TRUE(read.ok()) << number;
        EXPECT_EQ(cell_at(read.grid, 0, 0).ch, 0xC9) << number;
        EXPECT_EQ(cell_at(read.grid, 1, 1).ch, 0xBC) << number;
    }
}

// The codes a page leaves without a character have no UTF-8 to be written as; the page's
// bytes hold them.
TEST(ArtInPage, WritesACodeWithoutACharacterOnlyAsTheBytes) {
    const ReadResult read = read_ans("\x80\x41", "art.ans", Encoding::code_page, page_of(869));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(write_ans(read.grid, page_of(869), true).error,
              "row 1, column 1 holds character 128, which this .ans cannot hold");
    EXPECT_EQ(write_ans(read.grid, page_of(869), false).error, "");
}

// A palette's colours go with every change of colour, the background one of 16 on a screen
// of bright backgrounds, and the first cell gives its own even in the VGA's grey on black.
TEST(ArtInPage, WritesAPalettesColoursAs24BitCodes) {
    ArtGrid grid;
    grid[0] = ArtCell{'A', 0x07, true};
    grid[1] = ArtCell{'B', 0x9E, true};
    pc::Palette palette = pc::VGA_PALETTE;
    palette[0] = {1, 2, 3};
    palette[7] = {4, 5, 6};
    palette[9] = {7, 8, 9};
    palette[14] = {10, 11, 12};
    qordox::ScreenRecord record;
    record.bright_backgrounds = true;
    const WriteResult written = write_ans(grid, page_of(866), false, record, &palette);
    ASSERT_EQ(written.error, "");
    EXPECT_NE(written.ans.find('A'), std::string::npos);
    EXPECT_EQ(written.ans.substr(0, written.ans.find('A')),
              "\x1b[?33h\x1b[0m\x1b[0;37;40m\x1b[1;4;5;6t\x1b[0;1;2;3t");
    EXPECT_NE(written.ans.find("\x1b[0;1;5;33;44m\x1b[1;10;11;12t\x1b[0;7;8;9tB"),
              std::string::npos)
        << written.ans;
}

// Latin letters as a stand-in transliterator gives them: one for Cyrillic, none for others.
std::string latin(std::string_view utf8) {
    return utf8 == "Ж" ? "Z" : utf8 == "ф" ? "f" : "";
}

struct Lacking {
    const char* what;
    unsigned page;
    const char* art;
    bool stand_ins;
    std::string row;  // the first row's characters as read, in UTF-8
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

class LackingCharacters : public ::testing::TestWithParam<Lacking> {};

// Each lacking character takes one cell, so that the art keeps its columns.
TEST_P(LackingCharacters, AreRefusedOrStandInOneCellEach) {
    const Lacking& c = GetParam();
    const pc::CodePage& page = page_of(c.page);
    const ReadResult read = read_ans(c.art, "art.ans", Encoding::automatic, page, 1,
                                     ArtFormat::ansi, {c.stand_ins, latin});
    EXPECT_EQ(read.errors, c.errors);
    EXPECT_EQ(read.warnings, c.warnings);
    if (read.ok()) {
        std::string row;
        for (int col = 0; col < drawn_length(read.grid, 0); ++col) {
            row += page.to_utf8(std::string(1, static_cast<char>(cell_at(read.grid, col, 0).ch)));
        }
        EXPECT_EQ(row, c.row);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LackingCharacters,
    ::testing::Values(
        Lacking{"refused",
                852,
                "│Жук│ é\r\n",
                false,
                "",
                {"art.ans:1:2: 3 characters not in code page 852; the first here"},
                {}},
        Lacking{"refused one",
                866,
                "║ café ║\r\n",
                false,
                "",
                {"art.ans:1:6: character U+00E9 'é' is not in code page 866"},
                {}},
        Lacking{"a plain stand-in",
                866,
                "«Чай» – “да”\r\n",
                true,
                "\"Чай\" - \"да\"",
                {},
                {"art.ans:1:1: warning: 5 characters outside code page 866 replaced by plain "
                 "stand-ins; the first here"}},
        Lacking{"a Latin letter, and none",
                852,
                "│Жук ф©│\r\n",
                true,
                "│Z?? f?│",
                {},
                {"art.ans:1:2: warning: 2 characters outside code page 852 written as Latin "
                 "letters; the first here",
                 "art.ans:1:3: warning: 3 characters outside code page 852 with no stand-in of "
                 "one cell, shown as '?'; the first here"}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

qordox::SauceFields fields_with_font(const std::string& font) {
    qordox::SauceFields fields;
    std::copy(font.begin(), font.end(), fields.font.begin());
    return fields;
}

TEST(SauceFont, NamesTheCodePageOfAnIbmFontWithANumber) {
    const struct {
        const char* font;
        std::optional<unsigned> page;
    } cases[] = {
        {"IBM VGA 866", 866},
        {"IBM EGA 852", 852},
        {"IBM VGA50 737", 737},
        {"IBM VGA25G 869", 869},
        {"IBM EGA43 437", 437},
        {"IBM VGA 437", 437},
        {"IBM VGA 775", 775},       // a page of the field the PC does not know: still named
        {"IBM VGA", std::nullopt},  // what editors write for every piece
        {"", std::nullopt},
        {"Amiga Topaz 1", std::nullopt},
        {"IBM VGA 86", std::nullopt},
        {"IBM VGA 866x", std::nullopt},
        {"ibm vga 866", std::nullopt},
        {"IBM XGA 866", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(font_code_page(fields_with_font(c.font)), c.page) << c.font;
    }
    EXPECT_EQ(font_name(fields_with_font("IBM VGA 866  ")), "IBM VGA 866");
}

}  // namespace
