// The DOS code pages the PC can show: for each, the character each code stands for, which
// codes are text, and the case pairs of its letters. The tables are generated from the C
// library's conversions by tools/code_pages.
//
// The PC itself holds 437 alone (code_page_437.cpp), as a VGA's ROM did; a reader in another
// page brings that page's table in its content block, as DOS loaded a page from a file. Every
// page the tools know (code_page_tables.cpp) is in the library pc_code_pages, which the tools
// and the tests link: code_pages() and find_code_page().
//
// The PC has one selected page, as DOS had after "mode con codepage select": the screen's
// glyphs are that page's and typed characters are read as its codes. It is 437 at power-on;
// the system selects its reader's page before it draws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pc {

inline constexpr std::size_t CODE_PAGE_COUNT = 13;
inline constexpr std::size_t CODE_PAGE_MAX_CASE_PAIRS = 64;

struct CodePageCasePair {
    std::uint8_t letter;
    std::uint8_t capital;
};

struct CodePage {
    std::uint16_t number;
    // The character of each code; 0 where the page leaves the code without one. Codes 0-127
    // are the same on every page: a blank for 0, the VGA's pictures for 1-31 and 127.
    std::array<char16_t, 256> glyphs;
    // The letters from 128 whose capital the page also holds; {0, 0} after the last.
    std::array<CodePageCasePair, CODE_PAGE_MAX_CASE_PAIRS> case_pairs;

    // The glyph of `code`; a code without a character shows as a blank.
    char32_t glyph(std::uint8_t code) const;
    // The code of a Unicode character, or -1 when the page lacks it. 0 is never returned;
    // a blank is 32. A character that is both a code beyond ASCII and the picture of a
    // control code (§ at 21 and 245 on 852) is the code beyond ASCII.
    int code_of(char32_t ch) const;
    // The capital of a letter whose capital the page also holds (a..z, and the page's pairs);
    // every other code as it is.
    std::uint8_t capital(std::uint8_t code) const;
    // Whether `code` shows a line, a block or a shade (U+2500..U+259F).
    bool draws(std::uint8_t code) const;
    // Whether `code` is text beyond ASCII: 128..254, a character of the page, and not one that
    // draws. On 437 that is 128..175 and 224..254.
    bool is_text_beyond_ascii(std::uint8_t code) const;
    // Every byte as its glyph, in UTF-8.
    std::string to_utf8(std::string_view bytes) const;
};

// Every page the tools know, by number from 437 (pc_code_pages).
std::span<const CodePage> code_pages();
// The page numbered `number`, or null when the tools do not know it (pc_code_pages).
const CodePage* find_code_page(unsigned number);
const CodePage& code_page_437();

// The page the screen shows and typed text is read in; 437 until another is selected.
void select_code_page(const CodePage& page);
const CodePage& selected_code_page();

// UTF-8 bytes of `ch` into `out`; returns their count (1..4).
int encode_utf8(char32_t ch, char out[4]);

}  // namespace pc
