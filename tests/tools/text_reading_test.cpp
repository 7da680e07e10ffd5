#include <gtest/gtest.h>

#include <string>

#include "text_reading.h"

namespace {

using tool_text::decide_reading;
using tool_text::Reading;

struct ReadingCase {
    const char* what;
    std::string bytes;
    Reading reading;
};

class TextReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(TextReading, TakesTheReadingAPersonWould) {
    EXPECT_EQ(decide_reading(GetParam().bytes), GetParam().reading) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, TextReading,
    ::testing::Values(
        ReadingCase{"nothing", "", Reading::utf8},
        ReadingCase{"ASCII", "plain text\n", Reading::utf8},
        ReadingCase{"not UTF-8: a run of full blocks", "\xDB\xDB\xDB\xB2\n", Reading::code_page},
        // ─┐ is C4 BF, which is U+013F in UTF-8: a lone letter among blanks.
        ReadingCase{"a line and corner that happen to be UTF-8", "  \xC4\xBF  x\n",
                    Reading::code_page},
        // ▄▓ is DC B2, a Syriac mark in UTF-8.
        ReadingCase{"a half block and a shade", "a\xDC\xB2\n", Reading::code_page},
        ReadingCase{"a Cyrillic name", "\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB5\xD0\xB9\n",
                    Reading::utf8},
        ReadingCase{"a Hebrew name", "\xD7\x93\xD7\x95\xD7\x93 x\n", Reading::utf8},
        ReadingCase{"accented letters code page 437 has",
                    "Gr\xC3\xBC\xC3\x9F"
                    "e caf\xC3\xA9\n",
                    Reading::utf8},
        ReadingCase{"typographic quotes", "\xE2\x80\x9CHi\xE2\x80\x9D\n", Reading::utf8},
        ReadingCase{"ASCII with control codes, refused as such", "\x10 go \x11\r\n", Reading::utf8},
        ReadingCase{"a lone CJK character", "x \xE6\x97\xA5 y\n", Reading::utf8},
        // C2 A9 is also "┬⌐" in 437, but a copyright sign is far the likelier.
        ReadingCase{"Latin-1 signs code page 437 lacks", "\xC2\xA9 2024 \xC2\xAE x\n",
                    Reading::utf8}));

TEST(TextReading, KeepsLineEndsAndTabsAndMapsOtherCodesToTheirGlyphs) {
    EXPECT_EQ(tool_text::code_page_text_to_utf8("\t\xC4\xBF\x10\x7F\f\r\n\x82"),
              "\t\xE2\x94\x80\xE2\x94\x90\xE2\x96\xBA\xE2\x8C\x82\f\r\n\xC3\xA9");
}

// In a reader of another code page, the page's own letters are at home in UTF-8, and its bytes
// are read as the page.
TEST(TextReading, DecidesAndConvertsInTheReadersPage) {
    const struct {
        unsigned page;
        const char* what;
        std::string bytes;
        Reading reading;
    } cases[] = {
        {866, "Russian in UTF-8", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 x\n",
         Reading::utf8},
        {866, "Russian in 866", "\x8F\xE0\xA8\xA2\xA5\xE2 x\n", Reading::code_page},
        {866, "a line and corner that happen to be UTF-8", "  \xC4\xBF  x\n", Reading::code_page},
        {852, "Polish in UTF-8",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA\n",
         Reading::utf8},
        {737, "Greek in UTF-8", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1\n", Reading::utf8},
        // Lone Cyrillic letters in a table; in 852 the UTF-8 "а" and "б" are "đ░" and "đ▒".
        {852, "Russian letters alone, in UTF-8", "| \xD0\xB0 | \xD0\xB1 |\n", Reading::utf8},
        {850, "Russian letters alone, in UTF-8", "| \xD0\xB0 | \xD0\xB1 |\n", Reading::utf8},
        {869, "Russian letters alone, in UTF-8", "| \xD0\xB0 | \xD0\xB1 |\n", Reading::utf8},
        // Guillemets that 866 and 737 lack: "\xC2\xAB" is "┬л" in 866.
        {866, "Latin text with guillemets, in UTF-8",
         "\xC2\xAB"
         "cytat\xC2\xBB\n",
         Reading::utf8},
        {737, "Latin text with guillemets, in UTF-8",
         "\xC2\xAB"
         "cytat\xC2\xBB\n",
         Reading::utf8},
        // "Ďábel" in 852 is D2 A0 ..., which is UTF-8 for a lone Cyrillic letter.
        {852, "Czech in 852 that happens to be UTF-8",
         "\xD2\xA0"
         "bel x\n",
         Reading::code_page},
        {852, "Polish in 852", "Za\xBE\xA2\x88\x86 g\xA9\x98l\xA5\n", Reading::code_page},
        {737, "Greek in 737", "\x89\x98\xA2\x9E\xA3\xE2\xA8\x98\n", Reading::code_page},
        {850, "French in 850", "Gar\x87on, \x85 c\x93t\x82\n", Reading::code_page},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decide_reading(c.bytes, *pc::find_code_page(c.page)), c.reading) << c.what;
    }
    const pc::CodePage& cyrillic = *pc::find_code_page(866);
    EXPECT_EQ(tool_text::code_page_text_to_utf8("\x8F\xE0\t\xC4", cyrillic),
              "\xD0\x9F\xD1\x80\t\xE2\x94\x80");
    EXPECT_EQ(tool_text::reading_name(Reading::code_page, cyrillic), "code page 866");
    EXPECT_EQ(tool_text::reading_name(Reading::utf8, cyrillic), "UTF-8");
}

}  // namespace
