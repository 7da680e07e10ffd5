// The stand-in table: only characters some code page cannot hold have a stand-in; the first is
// made of characters code page 437 can hold, and each page is given one made of its own.
#include "stand_ins.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "utf8.h"

namespace {

using tool_source::page_holds;
using tool_source::stand_in;

bool holds_all(std::string_view text, const pc::CodePage& page) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t part = 0;
        if (!tool_utf8::decode(text, pos, part) || !page_holds(part, page)) {
            return false;
        }
    }
    return true;
}

TEST(StandIns, ReplaceOnlyWhatSomePageCannotHoldWithWhatEachCan) {
    std::size_t count = 0;
    for (char32_t ch = 0; ch < 0x30000; ++ch) {
        const std::string_view text = stand_in(ch);
        if (text.empty()) {
            continue;
        }
        ++count;
        bool lacked = false;
        for (const pc::CodePage& page : pc::code_pages()) {
            lacked = lacked || !page_holds(ch, page);
            const std::string_view in_page = stand_in(ch, page);
            EXPECT_TRUE(holds_all(in_page, page))
                << page.number << " U+" << std::hex << static_cast<unsigned>(ch);
        }
        EXPECT_TRUE(lacked) << "U+" << std::hex << static_cast<unsigned>(ch);
        EXPECT_TRUE(holds_all(text, pc::code_page_437()))
            << "U+" << std::hex << static_cast<unsigned>(ch);
        EXPECT_EQ(stand_in(ch, pc::code_page_437()), text);
    }
    EXPECT_GT(count, 200u);  // every entry is found: the table is in order
}

TEST(StandIns, GiveThePlainFormsThePageHolds) {
    const struct {
        unsigned page;
        char32_t ch;
        std::string_view text;
    } cases[] = {
        {437, U'\u201C', "\""},
        {437, U'\u2014', "--"},
        {437, U'\u2026', "..."},
        {437, U'\u0153', "oe"},
        {437, U'\u2192', "->"},
        {437, U'\u00E9', ""},              // é is in code page 437
        {437, U'\u20AC', ""},              // the euro sign has none
        {437, U'\u2022', "\xE2\x88\x99"},  // a bullet is ∙ where the page has it,
        {850, U'\u2022', "\xC2\xB7"},      // else ·,
        {852, U'\u2022', "*"},             // else an asterisk
        {866, U'\u00AB', "\""},            // guillemets, which 866 and 737 lack
        {737, U'\u00BB', "\""},
        {866, U'\u0141', "L"},  // Ł, as 437 would have it; 852 holds it and never asks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stand_in(c.ch, *pc::find_code_page(c.page)), c.text)
            << c.page << " U+" << std::hex << static_cast<unsigned>(c.ch);
    }
    EXPECT_TRUE(page_holds(U'\u0141', *pc::find_code_page(852)));
    EXPECT_FALSE(page_holds(U'\u2192', *pc::find_code_page(866)));  // code 26's picture
}

}  // namespace
