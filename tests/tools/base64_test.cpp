// base64 and back: every length of a last group, and the text that is not what base64()
// writes refused.
#include "base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(Base64, ReadsBackWhatItWrites) {
    std::vector<std::uint8_t> bytes;
    for (int size = 0; size <= 7; ++size) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> data(bytes);
        std::vector<std::uint8_t> back{1, 2, 3};
        ASSERT_TRUE(tool_source::from_base64(tool_source::base64(data.data(), data.size()), back));
        EXPECT_EQ(back, data);
        bytes.push_back(static_cast<std::uint8_t>(0xF9 - 37 * size));
    }
}

TEST(Base64, RefusesWhatItNeverWrites) {
    const char* cases[] = {
        "QUJ",       // a group cut short
        "QU*D",      // a character that is no digit
        "QUJD\n",    // nor a line feed
        "Q===",      // one digit holds no byte
        "QU=D",      // padding inside the group
        "QQ==QUJD",  // padding before the last group
        "QR==",      // bits past the last byte
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::vector<std::uint8_t> bytes;
        EXPECT_FALSE(tool_source::from_base64(text, bytes));
    }
}

}  // namespace
