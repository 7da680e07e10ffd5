// The console font reader and the code page 437 glyph atlas, on small fonts made here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "font_atlas/atlas.h"
#include "font_atlas/psf_font.h"

namespace font_atlas {
namespace {

constexpr int ROWS = 16;

// A 256-glyph PSF1 font with a Unicode table: glyph g is filled with the byte g and stands
// for the characters listed for it (glyphs without a list stand for nothing).
std::string make_psf(const std::vector<std::vector<char16_t>>& characters) {
    std::string bytes = {'\x36', '\x04', '\x02', static_cast<char>(ROWS)};
    for (int glyph = 0; glyph < 256; ++glyph) {
        bytes.append(ROWS, static_cast<char>(glyph));
    }
    auto put16 = [&bytes](std::uint16_t value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    };
    for (int glyph = 0; glyph < 256; ++glyph) {
        if (glyph < static_cast<int>(characters.size())) {
            for (const char16_t ch : characters[static_cast<std::size_t>(glyph)]) {
                put16(ch);
            }
        }
        put16(0xFFFF);
    }
    return bytes;
}

PsfFont parse(const std::string& bytes) {
    std::string error;
    auto font = parse_psf1(bytes, error);
    EXPECT_TRUE(font.has_value()) << error;
    return font.value_or(PsfFont{});
}

TEST(PsfFont, MapsEachCharacterToItsGlyphAndSkipsSequences) {
    // Glyph 1: 'A' and the sequence A + combining ring, which is not a character of its own.
    const PsfFont font = parse(make_psf({{}, {u'A', 0xFFFE, u'A', 0x030A}, {u'\u2591'}}));
    EXPECT_EQ(font.height, ROWS);
    EXPECT_EQ(font.glyph_of.at(U'A'), 1);
    EXPECT_EQ(font.glyph_of.at(U'\u2591'), 2);
    EXPECT_EQ(font.glyph_of.count(0x030A), 0u);
    EXPECT_EQ(font.glyph(2)[ROWS - 1], 2);
}

TEST(PsfFont, RejectsWhatIsNotACompleteFont) {
    const std::string good = make_psf({{u'A'}});
    std::string no_table = good.substr(0, 4 + 256 * ROWS);
    no_table[2] = 0;
    for (const std::string& bad : {std::string("\x72\xb5\x4a\x86", 4), good.substr(0, 100),
                                   good.substr(0, good.size() - 3), no_table}) {
        std::string error;
        EXPECT_FALSE(parse_psf1(bad, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(Atlas, TakesEachCodeFromTheFirstFontThatHasItAndListsTheRest) {
    // First font: the smiley (code 1) and the light shade (176); second: the letter a (97) and
    // a black right-pointing triangle, which stands in for the pointer of code 16.
    const PsfFont first = parse(make_psf({{}, {u'\u263A'}, {u'\u2591'}}));
    const PsfFont second = parse(make_psf({{}, {}, {}, {u'a', u'\u2591'}, {u'\u25B6'}}));
    const Atlas atlas = build_atlas({first, second});
    auto row_of = [&atlas](int code) { return atlas.rows[static_cast<std::size_t>(code * ROWS)]; };
    EXPECT_EQ(row_of(1), 1);
    EXPECT_EQ(row_of(176), 2);  // the first font wins
    EXPECT_EQ(row_of('a'), 3);
    EXPECT_EQ(row_of(16), 4);
    EXPECT_EQ(row_of(0), 0);
    EXPECT_EQ(row_of(' '), 0);
    EXPECT_NE(std::find(atlas.missing.begin(), atlas.missing.end(), 'b'), atlas.missing.end());
    EXPECT_EQ(std::find(atlas.missing.begin(), atlas.missing.end(), 'a'), atlas.missing.end());
}

TEST(Atlas, ScriptHoldsTheAtlasInBase64) {
    Atlas atlas;
    atlas.rows[0] = 0xFF;
    const std::string script = atlas_script(atlas);
    // 4096 bytes are 5464 base64 digits, the last two padding; the first byte 0xFF gives "/w".
    const std::size_t start = script.find('"') + 1;
    const std::size_t end = script.rfind('"');
    EXPECT_EQ(end - start, 5464u);
    EXPECT_EQ(script.substr(start, 2), "/w");
    EXPECT_EQ(script.substr(end - 2, 2), "==");
}

}  // namespace
}  // namespace font_atlas
