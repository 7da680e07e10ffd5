#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/document_image.h"
#include "data/little_endian.h"
#include "docimage/document_builder.h"

namespace {

using docimage::build_document_image;
using docimage::DocumentOptions;

std::string repeat(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

std::string lines_of(std::size_t count, const std::string& line) {
    return repeat(line + "\n", count);
}

// The first error reported for `text`, or "" when it builds.
std::string first_error(const std::string& text) {
    const auto result = build_document_image(text, "doc.txt");
    return result.ok() ? "" : result.errors.front();
}

struct FailureCase {
    const char* what;
    std::string text;
    std::string message;
};

class DocimageFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DocimageFailure, ReportsFileLineAndWhatIsWrong) {
    const FailureCase& c = GetParam();
    const auto result = build_document_image(c.text, "doc.txt");
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_EQ(result.errors.front(), c.message) << c.what;
    EXPECT_TRUE(result.image.empty());
}

const std::string EIGHTY(80, 'x');

INSTANTIATE_TEST_SUITE_P(
    Limits, DocimageFailure,
    ::testing::Values(
        FailureCase{"81 characters", "ok\n" + EIGHTY + "y\n",
                    "doc.txt:2:81: line is 81 columns wide; a line holds at most 80"
                    ": --wrap folds it at spaces, --cut cuts it at column 80"},
        FailureCase{"tabs that reach past column 80", "a\n" + repeat("\t", 10) + "z\n",
                    "doc.txt:2:11: line is 81 columns wide; a line holds at most 80 (tabs stop "
                    "every 8 columns): --wrap folds it at spaces, --cut cuts it at column 80"},
        FailureCase{"a tab that ends past column 80", "a\nxy" + repeat("\t", 11) + "z\n",
                    "doc.txt:2:13: line is 89 columns wide; a line holds at most 80 (tabs stop "
                    "every 8 columns): --wrap folds it at spaces, --cut cuts it at column 80"},
        FailureCase{"a bell", "a\x07z\nb\n", "doc.txt:1:2: control character U+0007"},
        FailureCase{"a lone carriage return", "a\rb\nc\n", "doc.txt:1:2: control character U+000D"},
        FailureCase{"delete", "a\nb\x7F\n", "doc.txt:2:2: control character U+007F"},
        FailureCase{"a NUL", std::string("a\0b\nc\n", 6), "doc.txt:1:2: control character U+0000"},
        FailureCase{"a character code page 437 lacks", "a\n\xE2\x82\xAC 5\n",
                    "doc.txt:2:1: character U+20AC '\xE2\x82\xAC' is not in code page 437"},
        FailureCase{"columns counted in characters, not bytes or tab stops",
                    "a\n\t\xC3\xA9\xE2\x82\xAC\n",
                    "doc.txt:2:3: character U+20AC '\xE2\x82\xAC' is not in code page 437"},
        FailureCase{"a glyph that is a control code", "\xE2\x98\xBA\nb\n",
                    "doc.txt:1:1: character U+263A '\xE2\x98\xBA' is code page 437 control "
                    "code 1, which a document cannot hold"},
        FailureCase{"the house glyph, code 127", "a\n\xE2\x8C\x82\n",
                    "doc.txt:2:1: character U+2302 '\xE2\x8C\x82' is code page 437 control "
                    "code 127, which a document cannot hold"},
        FailureCase{"bytes that are not UTF-8", "ab\xFF\nc\n", "doc.txt:1:3: invalid UTF-8"},
        FailureCase{"a cut UTF-8 sequence", "a\nb\xC3", "doc.txt:2:2: invalid UTF-8"},
        FailureCase{"an over-long encoding", "\xC0\xAF\nb\n", "doc.txt:1:1: invalid UTF-8"},
        FailureCase{"one line", "only\n",
                    "doc.txt:1:1: a document needs at least 2 lines; this one has 1"},
        FailureCase{"no line at all", "",
                    "doc.txt:1:1: a document needs at least 2 lines; this one has 0"},
        FailureCase{"a byte order mark and one line", "\xEF\xBB\xBFonly",
                    "doc.txt:1:1: a document needs at least 2 lines; this one has 1"},
        FailureCase{"16,381 lines", lines_of(16381, ""),
                    "doc.txt:16381:1: too many lines: a document holds at most 16380 lines; this "
                    "one has 16381"},
        // 3530 lines of 80 characters: 6 + 3530 * 85 = 300,056 bytes; the 3529th still fits.
        FailureCase{"more than the area holds", lines_of(3530, EIGHTY),
                    "doc.txt:3530:1: the image outgrows its 300000 bytes at this line; the whole "
                    "document needs 300056 bytes"}));

TEST(Docimage, TellsEachKindOfErrorOnceWithItsCountAndFirstPlace) {
    const auto result = build_document_image(
        "a\x01\n" + EIGHTY + "!\nfine\n\x02x\xFF\xFE\xC3z\x03\n" + EIGHTY + "\t!\n", "doc.txt");
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{
                  "doc.txt:1:2: 3 control characters; the first here: U+0001",
                  "doc.txt:2:81: 2 lines wider than 80 columns: --wrap folds them at spaces, --cut "
                  "cuts them at column 80; the first here: 81 columns wide",
                  "doc.txt:4:3: invalid UTF-8",
              }));
    // A file full of errors is one line per kind, not one per place.
    EXPECT_EQ(
        build_document_image(lines_of(30, "\x01"), "doc.txt").errors,
        (std::vector<std::string>{"doc.txt:1:1: 30 control characters; the first here: U+0001"}));
}

TEST(Docimage, LaysOutHeaderLinesAndTable) {
    const auto result = build_document_image("ab\n\nc\n", "doc.txt");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.image, (std::vector<std::uint8_t>{
                                12,  0,   0, 0,                             // table offset
                                3,   0,                                     // line count
                                'a', 'b', 0, 0, 'c', 0,                     // the lines
                                6,   0,   0, 0, 9,   0, 0, 0, 10, 0, 0, 0,  // the table
                            }));
    EXPECT_EQ(result.figures.line_count, 3u);
    EXPECT_EQ(result.figures.empty_lines, 1u);
    EXPECT_EQ(result.figures.longest_line, 2u);
    EXPECT_EQ(result.figures.table_offset, 12u);
    EXPECT_EQ(result.figures.bytes_used, 24u);
    EXPECT_EQ(result.figures.last_line_offset, 10u);
}

struct SourceCase {
    const char* what;
    std::string text;
    std::string first_line;  // in code page 437
};

class DocimageSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(DocimageSource, ReadsTheFirstLineAs) {
    const SourceCase& c = GetParam();
    const auto result = build_document_image(c.text, "doc.txt");
    ASSERT_TRUE(result.ok()) << c.what << ": " << result.errors.front();
    const std::string first(reinterpret_cast<const char*>(result.image.data()) + 6);
    EXPECT_EQ(first, c.first_line) << c.what;
    EXPECT_EQ(result.figures.line_count, 2u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, DocimageSource,
    ::testing::Values(
        SourceCase{"CR LF line ends", "one\r\ntwo\r\n", "one"},
        SourceCase{"a byte order mark", "\xEF\xBB\xBFone\ntwo\n", "one"},
        SourceCase{"a last line without a line end", "one\ntwo", "one"},
        SourceCase{"tabs to 8-column stops", "a\tb\t\tc\nx\n", "a       b               c"},
        SourceCase{"80 characters", EIGHTY + "\nx\n", EIGHTY},
        SourceCase{"80 columns of tabs", repeat("\t", 10) + "\nx\n", std::string(80, ' ')},
        SourceCase{"letters and the title box's frame", "\xC3\xA9\xE2\x94\x8C\xE2\x94\x80\nx\n",
                   "\x82\xDA\xC4"}));

TEST(Docimage, AcceptsTheLimitsThemselves) {
    EXPECT_EQ(first_error(lines_of(16380, "")), "");
    // 3529 lines of 80 characters and one of 24: exactly 300,000 bytes.
    EXPECT_EQ(first_error(lines_of(3529, EIGHTY) + std::string(24, 'y') + "\n"), "");
    EXPECT_EQ(
        build_document_image(lines_of(3529, EIGHTY) + std::string(24, 'y'), "d").figures.bytes_used,
        300000u);
}

// The image's lines, in code page 437.
std::vector<std::string> image_lines(const std::vector<std::uint8_t>& image) {
    std::vector<std::string> lines;
    const std::size_t count = qordox::read_u16(image.data() + qordox::IMAGE_LINE_COUNT_AT);
    const std::size_t table = qordox::read_u32(image.data() + qordox::IMAGE_TABLE_OFFSET_AT);
    for (std::size_t k = 0; k < count; ++k) {
        lines.emplace_back(reinterpret_cast<const char*>(image.data()) +
                           qordox::read_u32(image.data() + table + 4 * k));
    }
    return lines;
}

const DocumentOptions STAND_INS{.wrap = false, .stand_ins = true};
const DocumentOptions WRAP{.wrap = true, .stand_ins = false};

struct ChangeCase {
    const char* what;
    std::string text;
    DocumentOptions options;
    std::vector<std::string> lines;  // in code page 437
    std::vector<std::string> warnings;
};

class DocimageChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DocimageChange, MakesTheLinesAndSaysWhatItChanged) {
    const ChangeCase& c = GetParam();
    const auto result = build_document_image(c.text, "doc.txt", c.options);
    ASSERT_TRUE(result.ok()) << c.what << ": " << result.errors.front();
    EXPECT_EQ(image_lines(result.image), c.lines) << c.what;
    EXPECT_EQ(result.warnings, c.warnings) << c.what;
}

const std::string REPLACED =
    " characters outside code page 437 replaced by plain stand-ins; the first here";

INSTANTIATE_TEST_SUITE_P(
    Changes, DocimageChange,
    ::testing::Values(
        ChangeCase{"typographic quotes, dashes and an ellipsis",
                   "x\n\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x93 it\xE2\x80\x99s\xE2\x80\xA6 "
                   "\xE2\x80\x94ok\n",
                   STAND_INS,
                   {"x", "\"Hi\" - it's... --ok"},
                   {"doc.txt:2:1: warning: 6" + REPLACED}},
        ChangeCase{"accented letters code page 437 lacks, beside those it has",
                   "\xC3\x80 \xC3\x83 \xC5\x81\xC3\xB3\x64\xC5\xBA \xC3\xA9\nx\n",
                   STAND_INS,
                   {"A A L\xA2"
                    "dz \x82",
                    "x"},
                   {"doc.txt:1:1: warning: 4" + REPLACED}},
        ChangeCase{"bullets and arrows that are control codes' pictures, a narrow no-break space",
                   "\xE2\x80\xA2 a \xE2\x86\x92 b \xE2\x87\x92 c\xE2\x80\xAF"
                   "d\nx\n",
                   STAND_INS,
                   {"\xF9 a -> b => c\xFF"
                    "d",
                    "x"},
                   {"doc.txt:1:1: warning: 4" + REPLACED}},
        ChangeCase{"one replaced character, told as one",
                   "x\n\tit\xE2\x80\x99s\n",
                   STAND_INS,
                   {"x", "        it's"},
                   {"doc.txt:2:4: warning: a character outside code page 437, replaced by a "
                    "plain stand-in"}},
        ChangeCase{"a form feed on a line of its own",
                   "a\n\f\nb\n",
                   DocumentOptions{},
                   {"a", "", "b"},
                   {"doc.txt:2:1: warning: a form feed, made an empty line"}},
        ChangeCase{"form feeds among the text",
                   "a\fb\f\nc\n",
                   DocumentOptions{},
                   {"a", "", "b", "", "c"},
                   {"doc.txt:1:2: warning: 2 form feeds, each made an empty line; the first "
                    "here"}},
        ChangeCase{"a long list item folded, a long word cut",
                   "- " + repeat("word ", 20) + "\n\t" + std::string(90, 'z') + "\n",
                   WRAP,
                   {"- " + repeat("word ", 14) + "word", "  " + repeat("word ", 4) + "word",
                    "        " + std::string(72, 'z'), "        " + std::string(18, 'z')},
                   {"doc.txt:1:81: warning: 2 lines wider than 80 columns, folded at spaces; the "
                    "first here",
                    "doc.txt:2:2: warning: a word longer than a line, cut at column 80"}},
        ChangeCase{"blanks at the ends of lines, dropped",
                   "a  \n\t\nb\t \nc\n",
                   DocumentOptions{.drop_trailing_blanks = true},
                   {"a", "", "b", "c"},
                   {"doc.txt:1:2: warning: 3 lines with blanks at their end, which are dropped; "
                    "the first here"}},
        ChangeCase{"text art a column too wide, cut",
                   EIGHTY + "yz  \n" + EIGHTY + "\n" + EIGHTY + "y\n",
                   DocumentOptions{.cut = true, .drop_trailing_blanks = true},
                   {EIGHTY, EIGHTY, EIGHTY},
                   {"doc.txt:1:83: warning: a line with blanks at its end, which are dropped",
                    "doc.txt:1:81: warning: 2 lines wider than 80 columns, cut at column 80; the "
                    "first here"}}));

TEST(Docimage, RefusesWithoutStandInsWhatItWouldReplace) {
    const auto quote = build_document_image("x\nit\xE2\x80\x99s\n", "doc.txt");
    EXPECT_EQ(quote.errors,
              (std::vector<std::string>{
                  "doc.txt:2:3: character U+2019 '\xE2\x80\x99' is not in code page 437"}));
    const auto arrow = build_document_image("a \xE2\x86\x92 b\nx\n", "doc.txt");
    EXPECT_EQ(arrow.errors,
              (std::vector<std::string>{"doc.txt:1:3: character U+2192 '\xE2\x86\x92' is code "
                                        "page 437 control code 26, which a document cannot "
                                        "hold"}));
    // A character with no stand-in is refused all the same.
    EXPECT_EQ(build_document_image("x\n5\xE2\x82\xAC\n", "doc.txt", STAND_INS).errors,
              (std::vector<std::string>{
                  "doc.txt:2:2: character U+20AC '\xE2\x82\xAC' is not in code page 437"}));
}

TEST(Docimage, CountsFoldedLinesAgainstTheLimits) {
    // 8,191 source lines that fold in two make 16,382 lines: past the limit at line 8,191.
    const std::string two_words = "a" + std::string(79, ' ') + "b";
    const auto result = build_document_image(lines_of(8191, two_words), "doc.txt", WRAP);
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{"doc.txt:8191:1: too many lines: a document holds at "
                                        "most 16380 lines; this one has 16382"}));
}

}  // namespace
