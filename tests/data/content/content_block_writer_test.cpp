// The block writer: the layout it lays down in each version, and the entries it refuses.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contentblock/content_block_writer.h"
#include "data/content/block_bytes.h"
#include "data/content_block_format.h"
#include "data/screen_record.h"
#include "docimage/document_builder.h"

namespace {

using contentblock::build_content_block;
using test::Bytes;
using test::get_u32;

const Bytes SCREEN = {15, 'A', 24, 0};

Bytes image_of(const std::string& text) {
    return docimage::build_document_image(text, "doc.txt").image;
}

contentblock::BlockEntries entries_of(Bytes image, Bytes menu, Bytes exit, std::string farewell) {
    contentblock::BlockEntries entries;
    entries.image = std::move(image);
    entries.menu = std::move(menu);
    entries.exit = std::move(exit);
    entries.farewell = std::move(farewell);
    return entries;
}

struct Layout {
    std::uint32_t version;
    std::uint32_t entry_count;
    std::vector<std::uint32_t> table;  // offset and length of each entry
};

// Offsets and lengths: the document right after the header, each next entry at a multiple of
// 4, the farewell and the title each followed by a NUL, the title's NUL the last used byte.
const Layout LAYOUTS[] = {
    {1, 4, {56, 22, 80, 5, 88, 3, 92, 6}},
    {2, 7, {80, 22, 104, 5, 112, 3, 116, 6, 124, 108, 232, 108, 340, 4}},
    // No menu palette (an empty entry), the exit screen's palette after the title's NUL, the
    // menu's font after it, no exit font.
    {3, 11, {112, 22,  136, 5,   144, 3,   148, 6,   156,  108,  264,
             108, 372, 4,   380, 0,   380, 48,  428, 4096, 4524, 0}},
};

class BlockLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(BlockLayout, HeaderTableAlignedEntriesAndChecksum) {
    const Layout& layout = GetParam();
    contentblock::BlockEntries entries =
        entries_of(image_of("one\ntwo\n"), {0, 16, 'M', 24, 0}, {15, 'E', 24}, "|14Bye");
    if (layout.version >= 2) {
        entries.exit_record.bright_backgrounds = true;
        entries.title = "Tide";
    }
    if (layout.version >= 3) {
        entries.exit_palette = test::small_palette();
        entries.menu_font = test::solid_a_font();
    }
    const contentblock::BlockResult result = build_content_block(entries, layout.version);
    ASSERT_TRUE(result.ok()) << result.error;
    const Bytes& block = result.block;
    EXPECT_EQ(std::string(block.begin(), block.begin() + 8), "QDXBLOCK");
    EXPECT_EQ(get_u32(block, 8), layout.version);
    EXPECT_EQ(get_u32(block, 20), layout.entry_count);
    for (std::uint32_t i = 0; i < layout.table.size(); ++i) {
        EXPECT_EQ(get_u32(block, 24 + 4 * i), layout.table[i]) << "table word " << i;
    }
    const auto entry = [&](std::uint32_t index) {
        const auto first = block.begin() + layout.table[2 * index];
        return Bytes(first, first + layout.table[2 * index + 1]);
    };
    EXPECT_EQ(entry(0), entries.image);
    EXPECT_EQ(entry(1), entries.menu);
    EXPECT_EQ(entry(2), entries.exit);
    EXPECT_EQ(std::string(block.begin() + layout.table[6], block.begin() + layout.table[6] + 7),
              std::string("|14Bye\0", 7));
    if (layout.version == 3) {
        Bytes palette;
        for (const pc::Rgb& colour : test::small_palette()) {
            palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
        }
        EXPECT_EQ(entry(8), palette);
        EXPECT_EQ(entry(9), test::solid_a_font());
        EXPECT_EQ(entry(10), Bytes{});
        EXPECT_EQ(block.size(), 4524u);
    }
    if (layout.version >= 2) {
        EXPECT_EQ(entry(4), Bytes(108, 0));
        Bytes exit_record(108, 0);
        exit_record[0] = qordox::SCREEN_BRIGHT_BACKGROUNDS;
        EXPECT_EQ(entry(5), exit_record);
        const auto title = block.begin() + layout.table[12];
        EXPECT_EQ(std::string(title, title + 5), std::string("Tide\0", 5));
    }
    if (layout.version == 2) {
        EXPECT_EQ(block.size(), 345u);
    } else if (layout.version == 1) {
        EXPECT_EQ(block.size(), 99u);
    }
    EXPECT_EQ(get_u32(block, 12), block.size());
    const auto crc = crc32(crc32(0L, Z_NULL, 0), block.data() + 20, block.size() - 20);
    EXPECT_EQ(get_u32(block, 16), crc);
}

INSTANTIATE_TEST_SUITE_P(Versions, BlockLayout, ::testing::ValuesIn(LAYOUTS), [](const auto& info) {
    return "version_" + std::to_string(info.param.version);
});

TEST(ContentBlockWriter, ARecordKeepsItsSauceFieldsByteForByte) {
    contentblock::BlockEntries entries = test::small_entries();
    qordox::ScreenRecord& record = entries.exit_record;
    record.has_sauce = true;
    const char title[] = "Harbour  lights\0\xB0";  // inner blanks, a NUL, a byte after it
    std::copy_n(title, sizeof title - 1, record.sauce.title.begin());
    record.sauce.author.fill(' ');
    std::copy_n("20261221", 8, record.sauce.date.begin());
    record.sauce.flags = 0x13;
    std::copy_n("IBM VGA50", 9, record.sauce.font.begin());
    const Bytes block = build_content_block(entries).block;
    ASSERT_FALSE(block.empty());
    const std::uint8_t* at = block.data() + get_u32(block, qordox::content_entry_row_at(5));
    EXPECT_EQ(at[0], qordox::SCREEN_HAS_SAUCE);
    EXPECT_EQ(qordox::read_screen_record(at), record);
    EXPECT_EQ(qordox::sauce_text(record.sauce.title), "Harbour  lights");
    EXPECT_EQ(qordox::sauce_text(record.sauce.author), "");
    EXPECT_EQ(contentblock::title_of_menu_art(record), "Harbour  lights");
    record.has_sauce = false;
    EXPECT_EQ(contentblock::title_of_menu_art(record), "");
}

// The oldest version that keeps everything: the built-in reader's 2, 3 for a palette or a
// font, 4 for a code page other than 437.
TEST(ContentBlockWriter, WritesANewerVersionOnlyForWhatNeedsIt) {
    contentblock::BlockEntries entries = test::small_entries();
    EXPECT_EQ(contentblock::version_for(entries), qordox::CONTENT_FORMAT_VERSION_2);
    entries.menu_palette = test::small_palette();
    EXPECT_EQ(contentblock::version_for(entries), qordox::CONTENT_FORMAT_VERSION_3);
    entries = test::small_entries();
    entries.exit_font = test::solid_a_font();
    EXPECT_EQ(contentblock::version_for(entries), qordox::CONTENT_FORMAT_VERSION_3);
    entries.code_page = 852;
    EXPECT_EQ(contentblock::version_for(entries), qordox::CONTENT_FORMAT_VERSION);
}

// The largest of every entry, both palettes and both fonts included, fits the capacity.
TEST(ContentBlockWriter, TheLargestOfEverythingFits) {
    const std::string line(80, 'x');
    std::string text;
    while (text.size() < 3400 * 81) {
        text += line + "\n";
    }
    contentblock::BlockEntries entries;
    entries.image = image_of(text);
    entries.image.resize(qordox::DOCUMENT_CAPACITY, 0);  // room the check does not read
    entries.menu = Bytes(qordox::PACKED_SCREEN_CAPACITY, 32);
    entries.exit = Bytes(qordox::PACKED_SCREEN_CAPACITY, 32);
    entries.menu.back() = entries.exit.back() = 0;
    entries.farewell = std::string(qordox::FAREWELL_CAPACITY, 'f');
    entries.title = std::string(qordox::TITLE_CAPACITY, 't');
    entries.menu_palette = entries.exit_palette = test::small_palette();
    entries.menu_font = entries.exit_font = test::solid_a_font();
    const contentblock::BlockResult result = build_content_block(entries);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_GT(result.block.size(), 326000u);
    EXPECT_LE(result.block.size(), qordox::CONTENT_CAPACITY);
}

TEST(ContentBlockWriter, AFullBlockIsZeroAfterTheUsedBytes) {
    const Bytes used = test::small_block();
    const Bytes full = contentblock::full_block(used);
    ASSERT_EQ(full.size(), qordox::CONTENT_CAPACITY);
    EXPECT_TRUE(std::equal(used.begin(), used.end(), full.begin()));
    EXPECT_EQ(std::count(full.begin() + used.size(), full.end(), 0),
              static_cast<long>(full.size() - used.size()));
}

struct Refusal {
    const char* name;
    contentblock::BlockEntries entries;
    std::string error;
    std::uint32_t version = qordox::CONTENT_FORMAT_VERSION;
};

contentblock::BlockEntries with_title(std::string title) {
    contentblock::BlockEntries entries = entries_of(image_of("a\nb\n"), SCREEN, SCREEN, "");
    entries.title = std::move(title);
    return entries;
}

contentblock::BlockEntries with_bright_menu() {
    contentblock::BlockEntries entries = entries_of(image_of("a\nb\n"), SCREEN, SCREEN, "");
    entries.menu_record.bright_backgrounds = true;
    return entries;
}

contentblock::BlockEntries with_palette() {
    contentblock::BlockEntries entries = entries_of(image_of("a\nb\n"), SCREEN, SCREEN, "");
    entries.exit_palette = test::small_palette();
    return entries;
}

contentblock::BlockEntries with_code_page(std::uint16_t page) {
    contentblock::BlockEntries entries = test::small_entries();
    entries.code_page = page;
    return entries;
}

contentblock::BlockEntries with_font(Bytes font) {
    contentblock::BlockEntries entries = entries_of(image_of("a\nb\n"), SCREEN, SCREEN, "");
    entries.menu_font = std::move(font);
    return entries;
}

Bytes unended_line_image() {
    Bytes image = image_of("a\nb\n");  // lines at 6 and 8, the table at 10
    image[9] = 'y';                    // line 1 runs into the table
    return image;
}

const Refusal REFUSALS[] = {
    {"image_too_big", entries_of(Bytes(300001, 0), SCREEN, SCREEN, ""),
     "document image of 300001 bytes, over 300000"},
    {"menu_too_big", entries_of(image_of("a\nb\n"), Bytes(8193, 32), SCREEN, ""),
     "menu screen of 8193 bytes, over 8192"},
    {"exit_too_big", entries_of(image_of("a\nb\n"), SCREEN, Bytes(9000, 32), ""),
     "exit screen of 9000 bytes, over 8192"},
    {"farewell_too_long", entries_of(image_of("a\nb\n"), SCREEN, SCREEN, std::string(1025, 'x')),
     "farewell of 1025 bytes, over 1024"},
    {"farewell_with_a_nul", entries_of(image_of("a\nb\n"), SCREEN, SCREEN, std::string("a\0b", 3)),
     "farewell holds a NUL"},
    {"empty_menu", entries_of(image_of("a\nb\n"), Bytes{}, SCREEN, ""), "menu screen length 0"},
    {"image_the_check_refuses", entries_of(unended_line_image(), SCREEN, SCREEN, ""),
     "document: line 1 has no end"},
    {"title_too_long", with_title(std::string(129, 't')), "title of 129 bytes, over 128"},
    {"title_with_a_nul", with_title(std::string("a\0b", 3)), "title holds a NUL"},
    {"bright_backgrounds_in_version_1", with_bright_menu(),
     "a version-1 block has no bright backgrounds", qordox::CONTENT_FORMAT_VERSION_1},
    {"palette_in_version_2", with_palette(), "a version-2 block has no palettes",
     qordox::CONTENT_FORMAT_VERSION_2},
    {"palette_in_version_1", with_palette(), "a version-1 block has no palettes",
     qordox::CONTENT_FORMAT_VERSION_1},
    {"font_in_version_2", with_font(test::solid_a_font()), "a version-2 block has no fonts",
     qordox::CONTENT_FORMAT_VERSION_2},
    {"font_of_512_characters", with_font(Bytes(8192, 0)), "menu font of 8192 bytes, expected 4096"},
    {"code_page_in_version_3", with_code_page(866), "a version-3 block is in code page 437 only",
     qordox::CONTENT_FORMAT_VERSION_3},
    {"an_unknown_code_page", with_code_page(1251), "code page 1251 unknown"},
    {"an_unknown_version", with_title(""), "format version 5 unknown", 5},
};

class RefusedBlock : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedBlock, GivesItsErrorAndNoBlock) {
    const Refusal& r = GetParam();
    const contentblock::BlockResult result = build_content_block(r.entries, r.version);
    EXPECT_EQ(result.error, r.error);
    EXPECT_TRUE(result.block.empty());
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedBlock, ::testing::ValuesIn(REFUSALS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
