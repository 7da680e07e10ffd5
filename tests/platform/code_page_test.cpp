// The PC's code pages: glyphs, text and case from the generated tables, and the selected page.
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const pc::CodePage& page(unsigned number) {
    const pc::CodePage* found = pc::find_code_page(number);
    EXPECT_NE(found, nullptr) << number;
    return found != nullptr ? *found : pc::code_page_437();
}

TEST(CodePages, AreTheThirteenPagesInOrderAndNoOther) {
    std::string numbers;
    for (const pc::CodePage& p : pc::code_pages()) {
        numbers += std::to_string(p.number) + " ";
    }
    EXPECT_EQ(numbers, "437 737 850 852 855 857 860 861 862 863 865 866 869 ");
    EXPECT_EQ(pc::find_code_page(1251), nullptr);
    EXPECT_EQ(pc::find_code_page(0), nullptr);
    EXPECT_EQ(&pc::code_page_437(), pc::find_code_page(437));
    EXPECT_EQ(pc::code_pages()[0].glyphs, pc::code_page_437().glyphs);
}

// A letter of each page as UTF-8, its code, and the code of its capital.
struct Letter {
    unsigned page;
    const char* utf8;
    std::uint8_t code;
    std::uint8_t capital;
};

constexpr Letter LETTERS[] = {
    {437, "ä", 0x84, 0x8E}, {437, "σ", 0xE5, 0xE4}, {437, "ß", 0xE1, 0xE1}, {866, "а", 0xA0, 0x80},
    {866, "р", 0xE0, 0x90}, {866, "ё", 0xF1, 0xF0}, {866, "Я", 0x9F, 0x9F}, {737, "σ", 0xA9, 0x91},
    {737, "ς", 0xAA, 0x91}, {737, "ά", 0xE1, 0xEA}, {852, "ą", 0xA5, 0xA4}, {852, "ł", 0x88, 0x9D},
    {852, "ż", 0xBE, 0xBD}, {852, "ß", 0xE1, 0xE1}, {862, "א", 0x80, 0x80},
};

TEST(CodePages, EachLetterHasItsCodeGlyphAndCapital) {
    for (const Letter& letter : LETTERS) {
        const pc::CodePage& p = page(letter.page);
        EXPECT_EQ(p.to_utf8(std::string(1, static_cast<char>(letter.code))), letter.utf8)
            << letter.page << " " << letter.utf8;
        EXPECT_EQ(p.code_of(p.glyph(letter.code)), letter.code) << letter.page << letter.utf8;
        EXPECT_EQ(p.capital(letter.code), letter.capital) << letter.page << " " << letter.utf8;
        EXPECT_TRUE(p.is_text_beyond_ascii(letter.code)) << letter.page << " " << letter.utf8;
    }
}

// Every page shares ASCII and the pictures of 1-31 and 127; a character a page lacks has no
// code there, and a code a page leaves empty is a blank that is not text.
TEST(CodePages, ShareTheLowHalfAndLeaveWhatTheyLackOut) {
    for (const pc::CodePage& p : pc::code_pages()) {
        for (int code = 0; code < 128; ++code) {
            const auto c = static_cast<std::uint8_t>(code);
            EXPECT_EQ(p.glyph(c), pc::code_page_437().glyph(c)) << p.number << " " << code;
        }
        EXPECT_EQ(p.code_of(U'a'), 'a');
        EXPECT_EQ(p.capital('q'), 'Q');
        EXPECT_EQ(p.code_of(U'\u263A'), 1) << p.number;
        EXPECT_EQ(p.code_of(U'\u4E2D'), -1) << p.number;
        EXPECT_EQ(p.code_of(0), -1);
    }
    EXPECT_EQ(page(866).code_of(U'ä'), -1);
    // § and ¶ are text where a page holds them beyond ASCII, and pictures only on 437.
    EXPECT_EQ(page(852).code_of(U'§'), 0xF5);
    EXPECT_EQ(page(850).code_of(U'¶'), 0xF4);
    EXPECT_EQ(page(437).code_of(U'§'), 0x15);
    EXPECT_EQ(page(437).code_of(U'Я'), -1);
    const pc::CodePage& greek = page(869);
    EXPECT_EQ(greek.glyph(0x80), U' ');
    EXPECT_FALSE(greek.is_text_beyond_ascii(0x80));
    EXPECT_EQ(greek.code_of(U' '), ' ');
}

// On 437, text beyond ASCII is 128..254 without the shades, lines and blocks 176..223: the
// rule the search field had before it knew other pages.
TEST(CodePages, TextBeyondAsciiOn437IsAllButItsShadesLinesAndBlocks) {
    for (int code = 0; code < 256; ++code) {
        const bool expected = code >= 128 && code <= 254 && !(code >= 176 && code <= 223);
        EXPECT_EQ(pc::code_page_437().is_text_beyond_ascii(static_cast<std::uint8_t>(code)),
                  expected)
            << code;
    }
    // 852 has letters among its lines: Á at 181, the corner at 191 is not text.
    EXPECT_TRUE(page(852).is_text_beyond_ascii(181));
    EXPECT_FALSE(page(852).is_text_beyond_ascii(191));
}

TEST(CodePages, TheSelectedPageIs437UntilAnotherIsSelected) {
    EXPECT_EQ(pc::selected_code_page().number, 437);
    pc::select_code_page(page(866));
    EXPECT_EQ(pc::selected_code_page().number, 866);
    pc::select_code_page(pc::code_page_437());
    EXPECT_EQ(pc::selected_code_page().number, 437);
}

}  // namespace
