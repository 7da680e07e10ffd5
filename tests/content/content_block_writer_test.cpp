// The block writer: the layout it lays down, and the entries it refuses.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <string>

#include "content/block_bytes.h"
#include "contentblock/content_block_writer.h"
#include "data/content_block_format.h"
#include "docimage/document_builder.h"

namespace {

using contentblock::build_content_block;
using test::Bytes;
using test::get_u32;

const Bytes SCREEN = {15, 'A', 24, 0};

Bytes image_of(const std::string& text) {
    return docimage::build_document_image(text, "doc.txt").image;
}

TEST(ContentBlockWriter, LaysDownHeaderTableAlignedEntriesAndChecksum) {
    const Bytes image = image_of("one\ntwo\n");  // 22 bytes
    const Bytes menu = {0, 16, 'M', 24, 0};
    const Bytes exit = {15, 'E', 24};
    const contentblock::BlockResult result = build_content_block(image, menu, exit, "|14Bye");
    ASSERT_TRUE(result.ok()) << result.error;
    const Bytes& block = result.block;
    EXPECT_EQ(std::string(block.begin(), block.begin() + 8), "QDXBLOCK");
    EXPECT_EQ(get_u32(block, 8), 1u);
    EXPECT_EQ(get_u32(block, 12), block.size());
    EXPECT_EQ(get_u32(block, 20), 4u);
    // Offsets and lengths: the document right after the header, each next entry at a
    // multiple of 4, the farewell followed by its NUL as the last used byte.
    const std::uint32_t table[8] = {56, 22, 80, 5, 88, 3, 92, 6};
    for (std::uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(get_u32(block, 24 + 4 * i), table[i]) << "table word " << i;
    }
    EXPECT_EQ(Bytes(block.begin() + 56, block.begin() + 78), image);
    EXPECT_EQ(Bytes(block.begin() + 80, block.begin() + 85), menu);
    EXPECT_EQ(Bytes(block.begin() + 88, block.begin() + 91), exit);
    EXPECT_EQ(std::string(block.begin() + 92, block.end()), std::string("|14Bye\0", 7));
    const auto crc = crc32(crc32(0L, Z_NULL, 0), block.data() + 20, block.size() - 20);
    EXPECT_EQ(get_u32(block, 16), crc);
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
    Bytes image;
    Bytes menu;
    Bytes exit;
    std::string farewell;
    std::string error;
};

Bytes unended_line_image() {
    Bytes image = image_of("a\nb\n");  // lines at 6 and 8, the table at 10
    image[9] = 'y';                    // line 1 runs into the table
    return image;
}

const Refusal REFUSALS[] = {
    {"image_too_big", Bytes(300001, 0), SCREEN, SCREEN, "",
     "document image of 300001 bytes, over 300000"},
    {"menu_too_big", image_of("a\nb\n"), Bytes(8193, 32), SCREEN, "",
     "menu screen of 8193 bytes, over 8192"},
    {"exit_too_big", image_of("a\nb\n"), SCREEN, Bytes(9000, 32), "",
     "exit screen of 9000 bytes, over 8192"},
    {"farewell_too_long", image_of("a\nb\n"), SCREEN, SCREEN, std::string(1025, 'x'),
     "farewell of 1025 bytes, over 1024"},
    {"farewell_with_a_nul", image_of("a\nb\n"), SCREEN, SCREEN, std::string("a\0b", 3),
     "farewell holds a NUL"},
    {"empty_menu", image_of("a\nb\n"), Bytes{}, SCREEN, "", "menu screen length 0"},
    {"image_the_check_refuses", unended_line_image(), SCREEN, SCREEN, "",
     "document: line 1 has no end"},
};

class RefusedBlock : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedBlock, GivesItsErrorAndNoBlock) {
    const Refusal& r = GetParam();
    const contentblock::BlockResult result =
        build_content_block(r.image, r.menu, r.exit, r.farewell);
    EXPECT_EQ(result.error, r.error);
    EXPECT_TRUE(result.block.empty());
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedBlock, ::testing::ValuesIn(REFUSALS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
