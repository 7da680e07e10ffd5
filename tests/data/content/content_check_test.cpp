// The check of a content block: each kind of damage, with the checksum made right again where
// it would hide the fault, is refused with its own reason; a sound block passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/content/block_bytes.h"
#include "data/content_block_format.h"
#include "data/content_check.h"

namespace {

using qordox::check_content_block;
using test::Bytes;
using test::entry_length_at;
using test::entry_offset_at;
using test::get_u32;
using test::put_u32;

// The small block's layout: used 446 bytes; the document at 80 (lines at 6, 17 and 98 of the
// image, the table at 104), the menu at 196, the exit screen at 204, the farewell at 212 (its
// NUL at 222), the menu record at 224, the exit record at 332, the title at 440 (its NUL last).
constexpr std::uint32_t USED = 446;
constexpr std::uint32_t DOCUMENT = 0;
constexpr std::uint32_t MENU = 1;
constexpr std::uint32_t EXIT = 2;
constexpr std::uint32_t FAREWELL = 3;
constexpr std::uint32_t MENU_RECORD = 4;
constexpr std::uint32_t EXIT_RECORD = 5;
constexpr std::uint32_t TITLE = 6;
constexpr std::size_t D = 80;  // the document's first byte in the block
constexpr std::size_t FAREWELL_AT = 212;
constexpr std::size_t MENU_RECORD_AT = 224;

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    bool reseal;  // used length and checksum made right after the edit
    std::string reason;
};

void grow(Bytes& block, std::size_t bytes) {
    block.resize(block.size() + bytes, 0);
}

const Damage DAMAGES[] = {
    {"magic", [](Bytes& b) { b[0] = 'X'; }, false, "bad magic"},
    {"version", [](Bytes& b) { put_u32(b, 8, 7); }, false, "format version 7, expected 1 to 4"},
    {"used_past_the_capacity", [](Bytes& b) { put_u32(b, 12, USED + 1); }, false,
     "used length 447 out of range"},
    {"used_inside_the_longer_header", [](Bytes& b) { put_u32(b, 12, 79); }, false,
     "used length 79 out of range"},
    {"used_inside_the_header", [](Bytes& b) { put_u32(b, 12, 55); }, false,
     "used length 55 out of range"},
    {"a_flipped_byte", [](Bytes& b) { b[D + 10] ^= 1; }, false, "checksum mismatch"},
    {"a_flipped_checksum", [](Bytes& b) { b[16] ^= 0x80; }, false, "checksum mismatch"},
    {"entry_count", [](Bytes& b) { put_u32(b, 20, 5); }, true, "entry count 5, expected 7"},
    {"entry_count_of_version_1", [](Bytes& b) { put_u32(b, 20, 4); }, true,
     "entry count 4, expected 7"},
    {"entry_not_aligned", [](Bytes& b) { put_u32(b, entry_offset_at(MENU), 197); }, true,
     "menu screen at 197, not aligned to 4"},
    {"entry_in_the_added_table", [](Bytes& b) { put_u32(b, entry_offset_at(TITLE), 72); }, true,
     "title outside the block"},
    {"entry_past_the_end", [](Bytes& b) { put_u32(b, entry_length_at(EXIT), 300); }, true,
     "exit screen outside the block"},
    {"entry_in_the_header", [](Bytes& b) { put_u32(b, entry_offset_at(FAREWELL), 52); }, true,
     "farewell outside the block"},
    {"entry_far_away", [](Bytes& b) { put_u32(b, entry_offset_at(DOCUMENT), 0xFFFFFFFC); }, true,
     "document outside the block"},
    {"menu_empty", [](Bytes& b) { put_u32(b, entry_length_at(MENU), 0); }, true,
     "menu screen length 0"},
    {"exit_screen_too_long",
     [](Bytes& b) {
         grow(b, 9000);
         put_u32(b, entry_length_at(EXIT), 9000);
     },
     true, "exit screen length 9000, over 8192"},
    {"farewell_without_its_nul", [](Bytes& b) { b[FAREWELL_AT + 10] = '!'; }, true,
     "farewell has no end"},
    {"farewell_nul_past_the_used_length",
     [](Bytes& b) { put_u32(b, entry_length_at(FAREWELL), USED - FAREWELL_AT); }, true,
     "farewell has no end"},
    {"title_without_its_nul", [](Bytes& b) { b[USED - 1] = '!'; }, true, "title has no end"},
    {"title_nul_past_the_used_length", [](Bytes& b) { b.pop_back(); }, true, "title has no end"},
    {"title_too_long",
     [](Bytes& b) {
         grow(b, 200);
         put_u32(b, entry_length_at(TITLE), 129);
     },
     true, "title length 129, over 128"},
    {"menu_record_short", [](Bytes& b) { put_u32(b, entry_length_at(MENU_RECORD), 107); }, true,
     "menu record length 107, expected 108"},
    {"exit_record_long", [](Bytes& b) { put_u32(b, entry_length_at(EXIT_RECORD), 109); }, true,
     "exit record length 109, expected 108"},
    {"record_flag_unknown", [](Bytes& b) { b[MENU_RECORD_AT] |= 0x80; }, true,
     "menu record flags 131 unknown"},
    {"farewell_too_long",
     [](Bytes& b) {
         grow(b, 2000);
         put_u32(b, entry_length_at(FAREWELL), 2000);
     },
     true, "farewell length 2000, over 1024"},
    {"document_shorter_than_its_header", [](Bytes& b) { put_u32(b, entry_length_at(DOCUMENT), 3); },
     true, "document length 3, shorter than its header"},
    {"document_too_long",
     [](Bytes& b) {
         grow(b, 300000);
         put_u32(b, entry_length_at(DOCUMENT), 300001);
     },
     true, "document length 300001, over 300000"},
    {"one_line", [](Bytes& b) { b[D + 4] = 1; }, true, "document: fewer than 2 lines"},
    {"no_lines", [](Bytes& b) { b[D + 4] = 0; }, true, "document: fewer than 2 lines"},
    {"too_many_lines",
     [](Bytes& b) {
         b[D + 4] = 16381 & 0xFF;
         b[D + 5] = 16381 >> 8;
     },
     true, "document: 16381 lines, more than 16380"},
    {"table_past_the_image", [](Bytes& b) { put_u32(b, D, 200); }, true,
     "document: line table outside the image"},
    {"table_in_the_image_header", [](Bytes& b) { put_u32(b, D, 2); }, true,
     "document: line table outside the image"},
    {"table_longer_than_the_image", [](Bytes& b) { b[D + 4] = 4; }, true,
     "document: line table outside the image"},
    {"table_entry_in_the_header", [](Bytes& b) { put_u32(b, D + 104 + 8, 3); }, true,
     "line table: entry 2 outside the lines"},
    {"table_entry_at_the_table", [](Bytes& b) { put_u32(b, D + 104 + 4, 104); }, true,
     "line table: entry 1 outside the lines"},
    {"last_line_without_its_nul", [](Bytes& b) { b[D + 103] = 'y'; }, true,
     "document: line 2 has no end"},
    {"line_of_86_characters", [](Bytes& b) { b[D + 97] = 'x'; }, true,
     "document: line 1 longer than 80 characters"},
    {"bell_in_a_line", [](Bytes& b) { b[D + 6] = 7; }, true,
     "document: line 0 holds control character 7"},
    {"delete_in_a_line", [](Bytes& b) { b[D + 100] = 127; }, true,
     "document: line 2 holds control character 127"},
};

class DamagedBlock : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedBlock, IsRefusedWithItsReason) {
    Bytes block = test::small_block();
    ASSERT_EQ(block.size(), USED);
    GetParam().apply(block);
    if (GetParam().reseal) {
        test::reseal(block);
    }
    EXPECT_EQ(std::string(check_content_block(block.data(), block.size()).reason),
              GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedBlock, ::testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentCheck, ASoundBlockPasses) {
    const Bytes block = test::small_block();
    EXPECT_TRUE(check_content_block(block.data(), block.size()).ok());
    Bytes roomy = block;
    roomy.resize(qordox::CONTENT_CAPACITY, 0);
    EXPECT_TRUE(check_content_block(roomy.data(), roomy.size()).ok());
}

TEST(ContentCheck, ABlockCutShortOfItsUsedLengthIsRefused) {
    const Bytes block = test::small_block();
    EXPECT_EQ(std::string(check_content_block(block.data(), USED - 1).reason),
              "used length 446 out of range");
}

TEST(ContentCheck, LessThanAHeaderIsRefused) {
    const Bytes block = test::small_block();
    for (std::size_t capacity : {0, 1, 55, 79}) {
        EXPECT_EQ(std::string(check_content_block(block.data(), capacity).reason),
                  "block shorter than its header")
            << capacity;
    }
    EXPECT_EQ(std::string(check_content_block(nullptr, 1000).reason),
              "block shorter than its header");
}

// A version-1 block (four entries, a 56-byte header) is still read, and checked as strictly.
TEST(ContentCheck, AVersion1BlockPassesAndIsCheckedByItsOwnLayout) {
    Bytes block = test::small_block(qordox::CONTENT_FORMAT_VERSION_1);
    ASSERT_EQ(block.size(), 199u);
    EXPECT_EQ(get_u32(block, 8), 1u);
    EXPECT_TRUE(check_content_block(block.data(), block.size()).ok());
    EXPECT_EQ(std::string(check_content_block(block.data(), 55).reason),
              "block shorter than its header");
    put_u32(block, 20, 7);
    test::reseal(block);
    EXPECT_EQ(std::string(check_content_block(block.data(), block.size()).reason),
              "entry count 7, expected 4");
    put_u32(block, 20, 4);
    block.pop_back();  // the farewell's NUL, its last byte
    test::reseal(block);
    EXPECT_EQ(std::string(check_content_block(block.data(), block.size()).reason),
              "farewell has no end");
}

// A version-3 block (nine entries, a 96-byte header) passes, and each palette is empty or 48
// bytes.
TEST(ContentCheck, AVersion3BlockPassesAndItsPalettesAndFontsAreChecked) {
    const Bytes sound = test::small_block(qordox::CONTENT_FORMAT_VERSION_3);
    ASSERT_FALSE(sound.empty());
    EXPECT_EQ(get_u32(sound, 8), 3u);
    EXPECT_TRUE(check_content_block(sound.data(), sound.size()).ok());
    EXPECT_EQ(get_u32(sound, entry_length_at(7)), 48u);
    EXPECT_EQ(get_u32(sound, entry_length_at(8)), 0u);
    const struct {
        std::uint32_t entry;
        std::uint32_t length;
        std::string reason;
    } cases[] = {
        {7, 47, "menu palette length 47, expected 0 or 48"},
        {8, 3, "exit palette length 3, expected 0 or 48"},
        {9, 4095, "menu font length 4095, expected 0 or 4096"},
        {10, 16, "exit font length 16, expected 0 or 4096"},
    };
    for (const auto& c : cases) {
        Bytes block = sound;
        grow(block, 4096);  // room for the empty entries at the end to grow into
        put_u32(block, entry_length_at(c.entry), c.length);
        test::reseal(block);
        EXPECT_EQ(std::string(check_content_block(block.data(), block.size()).reason), c.reason);
    }
    Bytes block = sound;
    put_u32(block, 20, 7);
    test::reseal(block);
    EXPECT_EQ(std::string(check_content_block(block.data(), block.size()).reason),
              "entry count 7, expected 11");
}

// A version-4 block carries its code page's table; every character in it must be one a host
// can show as it stands (no control code for a terminal to act on), and its case pairs lie in
// the upper half.
TEST(ContentCheck, AVersion4BlockCarriesATableTheHostsCanShow) {
    const Bytes sound = test::small_block(qordox::CONTENT_FORMAT_VERSION);
    ASSERT_FALSE(sound.empty());
    EXPECT_EQ(get_u32(sound, 8), 4u);
    EXPECT_TRUE(check_content_block(sound.data(), sound.size()).ok());
    const std::uint32_t page_at = get_u32(sound, entry_length_at(11) - 4);
    EXPECT_EQ(get_u32(sound, entry_length_at(11)), qordox::CODE_PAGE_SIZE);
    EXPECT_EQ(sound[page_at] | sound[page_at + 1] << 8, 866);
    // 866's code 128 is U+0410; its first case pair is {160, 128}.
    EXPECT_EQ(sound[page_at + 2] | sound[page_at + 3] << 8, 0x0410);
    const std::uint32_t glyph_128 = page_at + qordox::CODE_PAGE_GLYPHS_AT;
    const std::uint32_t pair_0 = page_at + qordox::CODE_PAGE_PAIRS_AT;
    const std::uint32_t last_pair = pair_0 + 2 * (qordox::CODE_PAGE_PAIRS - 1);
    const struct {
        const char* what;
        std::uint32_t at;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    } cases[] = {
        {"a code without a character", glyph_128, {0x00, 0x00}, ""},
        {"an escape", glyph_128, {0x1B, 0x00}, "code page's code 128 is U+001B"},
        {"a C1 control", glyph_128 + 2, {0x9B, 0x00}, "code page's code 129 is U+009B"},
        {"a surrogate", glyph_128, {0x00, 0xD8}, "code page's code 128 is U+D800"},
        {"a non-character", glyph_128, {0xFF, 0xFF}, "code page's code 128 is U+FFFF"},
        {"a pair in the lower half", pair_0, {'a', 0x80}, "code page's case pair 0 is 97 and 128"},
        {"a pair after the end",
         last_pair,
         {0xA0, 0x80},
         "code page's case pair 63 is 160 and 128"},
    };
    for (const auto& c : cases) {
        Bytes block = sound;
        std::copy(c.bytes.begin(), c.bytes.end(), block.begin() + c.at);
        test::reseal(block);
        const qordox::ContentCheck check = check_content_block(block.data(), block.size());
        EXPECT_EQ(std::string(check.ok() ? "" : check.reason), c.reason) << c.what;
    }
    Bytes block = sound;
    grow(block, 4);
    put_u32(block, entry_length_at(11), 3);
    test::reseal(block);
    EXPECT_EQ(std::string(check_content_block(block.data(), block.size()).reason),
              "code page length 3, expected 386");
}

}  // namespace
