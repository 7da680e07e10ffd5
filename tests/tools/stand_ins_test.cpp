// The stand-in table: only characters a code page 437 text cannot hold have a stand-in, and
// every stand-in is made of characters it can.
#include "stand_ins.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "utf8.h"

namespace {

bool holdable(char32_t ch) {
    const int code = pc::unicode_to_cp437(ch);
    return code >= 0x20 && code != 0x7F;
}

TEST(StandIns, ReplaceOnlyWhatCodePage437CannotHoldWithWhatItCan) {
    std::size_t count = 0;
    for (char32_t ch = 0; ch < 0x30000; ++ch) {
        const std::string_view text = tool_source::stand_in(ch);
        if (text.empty()) {
            continue;
        }
        ++count;
        EXPECT_FALSE(holdable(ch)) << "U+" << std::hex << static_cast<unsigned>(ch);
        for (std::size_t pos = 0; pos < text.size();) {
            char32_t part = 0;
            ASSERT_TRUE(tool_utf8::decode(text, pos, part));
            EXPECT_TRUE(holdable(part)) << "U+" << std::hex << static_cast<unsigned>(ch);
        }
    }
    EXPECT_GT(count, 200u);  // every entry is found: the table is in order
}

TEST(StandIns, GiveThePlainForms) {
    EXPECT_EQ(tool_source::stand_in(U'\u201C'), "\"");
    EXPECT_EQ(tool_source::stand_in(U'\u2014'), "--");
    EXPECT_EQ(tool_source::stand_in(U'\u2026'), "...");
    EXPECT_EQ(tool_source::stand_in(U'\u0153'), "oe");
    EXPECT_EQ(tool_source::stand_in(U'\u2192'), "->");
    EXPECT_EQ(tool_source::stand_in(U'\u00E9'), "");  // é is in code page 437
    EXPECT_EQ(tool_source::stand_in(U'\u20AC'), "");  // the euro sign has none
}

}  // namespace
