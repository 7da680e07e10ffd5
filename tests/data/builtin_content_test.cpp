// The figures of the content built into the program: the document (src/data/content/
// qordox.txt), the sizes of the two packed screens and the farewell. With the layout of the
// two pictures (builtin_screens_test.cpp) this is the one test that states the built-in
// content; every other test uses content of its own or reads what it expects from the block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "data/built_in_screens.h"
#include "data/content_block.h"
#include "data/document_image.h"
#include "data/viewer_state.h"
#include "support/system_reset.h"

namespace {

using namespace qordox;

class BuiltinDocument : public test::SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        prepare_document();
    }
    static std::ptrdiff_t offset_of(const void* at) {
        return static_cast<const std::uint8_t*>(at) - content_entry(ContentEntry::document);
    }
};

TEST_F(BuiltinDocument, HeaderGives184LinesOf22RowPages) {
    EXPECT_EQ(viewer_state.line_count, 184);
    EXPECT_EQ(viewer_state.last_line, 183);
    EXPECT_EQ(viewer_state.page_rows, 22);
    EXPECT_EQ(offset_of(viewer_state.line_table), 7871);
}

TEST_F(BuiltinDocument, LinesLieFromOffset6ToTheTable) {
    ASSERT_EQ(viewer_state.line_count, 184);  // line 183 is read below
    EXPECT_EQ(offset_of(line_address(0)), 6);
    const char* last = line_address(183);
    EXPECT_EQ(offset_of(last), 7826);
    EXPECT_EQ(std::strlen(last), 44u);
    EXPECT_EQ(offset_of(last + 44 + 1), 7871);
}

TEST_F(BuiltinDocument, HoldsNoTextBeyondAsciiSoItsSearchFieldTakesAsciiAlone) {
    // Its frame is drawn with code page 437's lines, which are no text.
    const char* first = line_address(0);
    EXPECT_NE(std::string(first).find('\xDA'), std::string::npos);  // ┌
    EXPECT_FALSE(document_has_text_beyond_ascii());
}

TEST_F(BuiltinDocument, Uses8607Bytes) {
    EXPECT_EQ(content_entry_length(ContentEntry::document), 8607u);
    // The table's last entry, bytes 8603-8606, is 7826 (0x1E92).
    const auto* image = reinterpret_cast<const char*>(content_entry(ContentEntry::document));
    EXPECT_EQ(std::string(image + 8603, 4), std::string("\x92\x1E\0\0", 4));
}

TEST_F(BuiltinDocument, Has42EmptyLinesTheLongestOf79Characters) {
    int empty = 0;
    std::size_t longest = 0;
    std::size_t characters = 0;
    for (std::int16_t k = 0; k <= viewer_state.last_line; ++k) {
        const std::size_t length = std::strlen(line_address(k));
        empty += length == 0 ? 1 : 0;
        longest = std::max(longest, length);
        characters += length;
    }
    EXPECT_EQ(empty, 42);
    EXPECT_EQ(longest, 79u);
    // ASCII.DOX holds every line and CR LF: 7681 + 2 * 184 = 8049 bytes.
    EXPECT_EQ(characters + 2 * 184, 8049u);
}

TEST_F(BuiltinDocument, UsesPrintableAsciiAndTheSixFrameCharactersOnly) {
    std::set<int> beyond_ascii;
    for (std::int16_t k = 0; k <= viewer_state.last_line; ++k) {
        for (const char* c = line_address(k); *c != 0; ++c) {
            const int code = static_cast<unsigned char>(*c);
            EXPECT_TRUE(code >= 32 && code != 127) << "line " << k << " code " << code;
            if (code > 127) {
                beyond_ascii.insert(code);
            }
        }
    }
    EXPECT_EQ(beyond_ascii, (std::set<int>{179, 191, 192, 196, 217, 218}));
}

// Our own art packs to 726 and 1,374 bytes (any packing of the layout will do; the program
// passes each image's own length).
TEST(BuiltinScreenSizes, TheMenuIs726BytesAndTheExitScreen1374) {
    EXPECT_EQ(menu_screen_length(), 726);
    EXPECT_EQ(exit_screen_length(), 1374);
    EXPECT_EQ(content_entry_length(ContentEntry::menu_screen), 726u);
    EXPECT_EQ(content_entry_length(ContentEntry::exit_screen), 1374u);
}

TEST(BuiltinFarewell, IsTheThanksLineInSixColours) {
    const std::string farewell = "|14Thanks for choosing |12Q|15O|09R|07/|11Moonwater!";
    EXPECT_EQ(content_entry_length(ContentEntry::farewell), farewell.size());
    EXPECT_EQ(reinterpret_cast<const char*>(content_entry(ContentEntry::farewell)), farewell);
}

}  // namespace
