// Each built-in screen, from its .ans source through screenpack to the program's bytes, and
// back through the reverse direction to the same bytes again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/built_in_screens.h"
#include "screenpack/ans_reader.h"
#include "screenpack/ans_writer.h"
#include "screenpack/packed_grid.h"
#include "screenpack/screen_packer.h"

namespace {

using namespace screenpack;
using Bytes = std::vector<std::uint8_t>;

std::string read_source(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

Bytes pack_ans(const std::string& ans, Encoding encoding) {
    const ReadResult read = read_ans(ans, "art.ans", encoding, pc::code_page_437());
    EXPECT_TRUE(read.ok()) << read.errors.front();
    return pack_screen(read.grid);
}

struct BuiltIn {
    const char* source;
    const std::uint8_t* (*data)();
    std::uint16_t (*length)();
};

class BuiltInRoundTrip : public ::testing::TestWithParam<BuiltIn> {
  protected:
    Bytes built_in() const {
        return Bytes(GetParam().data(), GetParam().data() + GetParam().length());
    }
};

TEST_P(BuiltInRoundTrip, TheSourcePacksToTheProgramsBytes) {
    EXPECT_EQ(pack_ans(read_source(GetParam().source), Encoding::automatic), built_in());
}

TEST_P(BuiltInRoundTrip, TheBytesWrittenBackAsAnsiPackToThemselves) {
    for (bool utf8 : {false, true}) {
        const WriteResult back = write_ans(unpack_to_grid(built_in()), pc::code_page_437(), utf8);
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(pack_ans(back.ans, utf8 ? Encoding::utf8 : Encoding::code_page), built_in())
            << (utf8 ? "UTF-8" : "code page 437");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BuiltInRoundTrip,
                         ::testing::Values(BuiltIn{MENU_SCREEN_SOURCE, qordox::menu_screen,
                                                   qordox::menu_screen_length},
                                           BuiltIn{EXIT_SCREEN_SOURCE, qordox::exit_screen,
                                                   qordox::exit_screen_length}));

}  // namespace
