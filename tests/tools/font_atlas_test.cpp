// The console font reader and the code pages' glyph atlases, on small fonts made here and on
// the console fonts the browser build takes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base64.h"
#include "font_atlas/atlas.h"
#include "font_atlas/code_page_element.h"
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

TEST(Atlas, LeavesTheCodesAPageHasNoCharacterForBlank) {
    // A font whose glyph 1 stands for every character of code page 437 and of page `probe`.
    pc::CodePage probe = pc::code_page_437();
    probe.glyphs[200] = 0;  // a code the page leaves without a character
    std::vector<char16_t> all;
    for (const char16_t ch : pc::code_page_437().glyphs) {
        all.push_back(ch);
    }
    const Atlas atlas = build_atlas({parse(make_psf({{}, all}))}, probe);
    EXPECT_TRUE(atlas.missing.empty());
    EXPECT_EQ(atlas.rows[static_cast<std::size_t>(201 * ROWS)], 1);
    EXPECT_EQ(atlas.rows[static_cast<std::size_t>(200 * ROWS)], 0);
}

TEST(CodePageElement, HoldsCodes128To255OfItsPageInBase64) {
    Atlas atlas;
    atlas.rows[127 * ROWS] = 0x11;  // below the element's codes
    atlas.rows[128 * ROWS] = 0xFF;
    atlas.rows[CODES * ROWS - 1] = 0x01;
    const std::string element = code_page_element(866, atlas);
    const std::string opening =
        "\n<script id=\"qordox-code-page-866\" type=\"application/octet-stream\">";
    ASSERT_TRUE(element.starts_with(opening));
    ASSERT_TRUE(element.ends_with("</script>"));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(tool_source::from_base64(
        element.substr(opening.size(), element.size() - opening.size() - 9), bytes));
    ASSERT_EQ(bytes.size(), 128u * ROWS);
    EXPECT_EQ(bytes.front(), 0xFF);
    EXPECT_EQ(bytes.back(), 0x01);
}

// The console fonts the browser build takes (QX_CONSOLE_FONTS,
// tools/font_atlas/console_fonts.cmake), in its order; none when they are not installed.
std::vector<PsfFont> console_fonts() {
    std::vector<PsfFont> fonts;
    std::istringstream names(QX_CONSOLE_FONTS);
    std::string name;
    while (std::getline(names, name, ',')) {
        const std::string path = std::string(QX_CONSOLE_FONT_DIR) + "/" + name + ".psf.gz";
        gzFile file = gzopen(path.c_str(), "rb");
        if (file == nullptr) {
            return {};
        }
        std::string bytes;
        char buffer[8192];
        for (int got; (got = gzread(file, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        gzclose(file);
        fonts.push_back(parse(bytes));
    }
    return fonts;
}

// Every code of every page that has a character gets a glyph, and each character the page
// shares with 437 (the box and block characters above all) is 437's glyph.
TEST(ConsoleFonts, DrawEveryPageAndItsCharactersOf437As437Does) {
    const std::vector<PsfFont> fonts = console_fonts();
    if (fonts.empty()) {
        GTEST_SKIP() << "the console fonts are not installed in " << QX_CONSOLE_FONT_DIR
                     << " (make web installs console-setup-linux)";
    }
    const pc::CodePage& cp437 = pc::code_page_437();
    const Atlas atlas_437 = build_atlas(fonts, cp437);
    auto glyph = [](const Atlas& atlas, int code) {
        const auto first = atlas.rows.begin() + code * ROWS;
        return std::vector<std::uint8_t>(first, first + ROWS);
    };
    for (const pc::CodePage& page : pc::code_pages()) {
        const Atlas atlas = build_atlas(fonts, page);
        EXPECT_EQ(atlas.missing, std::vector<int>{}) << "code page " << page.number;
        int shared_lines = 0;
        for (int code = 128; code < CODES; ++code) {
            const char16_t ch = page.glyphs[static_cast<std::size_t>(code)];
            const auto in_437 = std::find(cp437.glyphs.begin(), cp437.glyphs.end(), ch);
            if (ch == 0) {
                EXPECT_EQ(glyph(atlas, code), std::vector<std::uint8_t>(ROWS, 0))
                    << "code page " << page.number << " code " << code;
            } else if (in_437 != cp437.glyphs.end()) {
                EXPECT_EQ(glyph(atlas, code),
                          glyph(atlas_437, static_cast<int>(in_437 - cp437.glyphs.begin())))
                    << "code page " << page.number << " code " << code;
                shared_lines += ch >= 0x2500 && ch <= 0x259F ? 1 : 0;
            }
        }
        EXPECT_GE(shared_lines, 28) << "code page " << page.number;
        EXPECT_TRUE(
            std::equal(atlas.rows.begin(), atlas.rows.begin() + 128 * ROWS, atlas_437.rows.begin()))
            << "code page " << page.number << ": codes 0-127";
    }
}

}  // namespace
}  // namespace font_atlas
