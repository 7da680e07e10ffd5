// The console's key events become the PC's key bytes, its mouse events motion in mickeys.
// Each key is given as a console reports it: virtual key, scan code, character and the state
// of the modifiers (as Windows and Wine were seen to send them).
#include "platform/windows/console_input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"
#include "platform/scan_codes.h"

namespace {

using pc::extended_key;
using pc::MICKEYS_PER_CELL;
using pc::ordinary_key;
using pc::WHEEL_NOTCH_MICKEYS;
using pc::windows::ConsoleKey;
using pc::windows::ConsoleMouse;
using pc::windows::ConsoleMouseMotion;
using pc::windows::pc_key_bytes;
namespace control = pc::windows::control;
namespace scan = pc::scan;
namespace mouse_flag = pc::windows::mouse_flag;

struct KeyCase {
    const char* name;
    ConsoleKey key;
    std::string bytes;
};

ConsoleKey key(std::uint16_t vk, std::uint16_t scan_code, char16_t ch, std::uint32_t state = 0) {
    return ConsoleKey{true, 1, vk, scan_code, ch, state};
}

TEST(ConsoleInput, KeyEventsBecomePcKeyBytes) {
    const KeyCase cases[] = {
        {"letter", key(0x41, 30, u'a'), "a"},
        {"shifted letter", key(0x41, 30, u'A', control::SHIFT), "A"},
        {"Enter", key(0x0D, 28, u'\r'), ordinary_key(13)},
        {"Backspace", key(0x08, 14, u'\b'), ordinary_key(8)},
        {"Tab", key(0x09, 15, u'\t'), ordinary_key(9)},
        {"Shift+Tab", key(0x09, 15, u'\t', control::SHIFT), extended_key(scan::SHIFT_TAB)},
        {"Esc with its character", key(0x1B, 1, u'\x1b'), ordinary_key(27)},
        {"Esc without one (Wine)", key(0x1B, 1, 0), ordinary_key(27)},
        {"Ctrl+C is a key", key(0x43, 46, u'\x03', control::LEFT_CTRL), ordinary_key(3)},
        {"Ctrl+X", key(0x58, 45, u'\x18', control::RIGHT_CTRL), ordinary_key(24)},
        {"F1", key(0x70, 59, 0), extended_key(scan::F1)},
        {"F10", key(0x79, 68, 0), extended_key(scan::F10)},
        {"F11", key(0x7A, 87, 0), extended_key(scan::F11)},
        {"F12", key(0x7B, 88, 0), extended_key(scan::F12)},
        {"grey Home", key(0x24, 71, 0, 0x100), extended_key(scan::HOME)},
        {"End", key(0x23, 79, 0), extended_key(scan::END)},
        {"Up", key(0x26, 72, 0), extended_key(scan::UP)},
        {"Down", key(0x28, 80, 0), extended_key(scan::DOWN)},
        {"PgUp", key(0x21, 73, 0), extended_key(scan::PGUP)},
        {"PgDn", key(0x22, 81, 0), extended_key(scan::PGDN)},
        {"Ins", key(0x2D, 82, 0), extended_key(scan::INS)},
        {"Del", key(0x2E, 83, 0), extended_key(scan::DEL)},
        {"keypad 7 with Num Lock types 7", key(0x67, 71, u'7'), "7"},
        {"a character of code page 437", key(0, 0, u'\u00e9'), ordinary_key(0x82)},
        {"a box-drawing character", key(0, 0, u'\u2591'), ordinary_key(0xB0)},
        {"AltGr types its character", key(0x51, 16, u'@', control::RIGHT_ALT | control::LEFT_CTRL),
         "@"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(pc_key_bytes(c.key), c.bytes) << c.name;
    }
}

// Letters as a German, French or Spanish keyboard types them: each is its code page 437 code,
// an ordinary key even where the code is also an extended key's (ñ, 164, and F6).
TEST(ConsoleInput, LettersOfOtherLanguagesBecomeTheirCodePageCodes) {
    const KeyCase cases[] = {
        {"sharp s (German key right of 0)", key(0xDB, 12, u'\u00df'), ordinary_key(0xE1)},
        {"capital A umlaut with Shift", key(0xDE, 40, u'\u00c4', control::SHIFT),
         ordinary_key(0x8E)},
        {"e diaeresis after the dead key", key(0x45, 18, u'\u00eb'), ordinary_key(0x89)},
        {"n tilde (Spanish key)", key(0xC0, 39, u'\u00f1'), ordinary_key(0xA4)},
        {"capital N tilde", key(0xC0, 39, u'\u00d1', control::SHIFT), ordinary_key(0xA5)},
        {"AltGr+q types the German @", key(0x51, 16, u'@', control::RIGHT_ALT | control::LEFT_CTRL),
         "@"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(pc_key_bytes(c.key), c.bytes) << c.name;
    }
}

struct PageKeyCase {
    unsigned page;
    char16_t character;
    std::string bytes;  // empty: dropped
};

// The PC's selected page for one test, and 437 again after it.
class WithSelectedPage : public ::testing::Test {
  protected:
    void select(unsigned number) {
        const pc::CodePage* page = pc::find_code_page(number);
        ASSERT_NE(page, nullptr) << number;
        pc::select_code_page(*page);
    }
    void TearDown() override { pc::select_code_page(pc::code_page_437()); }
};

// A character typed on a Russian, Polish or Greek keyboard is its code in the selected page;
// one the page lacks is dropped, even where 437 has it.
TEST_F(WithSelectedPage, TypedCharactersBecomeCodesOfTheSelectedPage) {
    const PageKeyCase cases[] = {
        {866, u'\u044f', ordinary_key(0xEF)},  // я
        {866, u'\u0416', ordinary_key(0x86)},  // Ж
        {866, u'\u0451', ordinary_key(0xF1)},  // ё
        {866, u'\u2591', ordinary_key(0xB0)},  // ░, as on 437
        {866, u'\u03b1', ""},                  // α: 437's 224, not in 866
        {866, u'\u00e9', ""},                  // é
        {852, u'\u0142', ordinary_key(0x88)},  // ł
        {852, u'\u017b', ordinary_key(0xBD)},  // Ż
        {852, u'\u0119', ordinary_key(0xA9)},  // ę
        {852, u'\u00f3', ordinary_key(0xA2)},  // ó
        {852, u'\u044f', ""},                  // я
        {852, u'\u00a7', ordinary_key(0xF5)},  // §, also the picture of 21
        {850, u'\u00b6', ordinary_key(0xF4)},  // ¶, also the picture of 20
        {437, u'\u00a7', ""},                  // § only as the picture of 21
        {737, u'\u03c9', ordinary_key(0xE0)},  // ω
        {737, u'\u03a3', ordinary_key(0x91)},  // Σ
        {737, u'\u03ac', ordinary_key(0xE1)},  // ά
        {737, u'\u0142', ""},                  // ł
        {737, u'\u00f1', ""},                  // ñ: 437's 164, not in 737
    };
    for (const PageKeyCase& c : cases) {
        select(c.page);
        EXPECT_EQ(pc_key_bytes(key(0, 0, c.character)), c.bytes)
            << "U+" << std::hex << int(c.character) << " on page " << std::dec << c.page;
    }
    select(866);
    EXPECT_EQ(pc_key_bytes(key(0x41, 30, u'a')), "a");
    EXPECT_EQ(pc_key_bytes(key(0x70, 59, 0)), extended_key(scan::F1));
}

TEST(ConsoleInput, EventsThatAreNoPcKeyGiveNothing) {
    ConsoleKey release = key(0x41, 30, u'a');
    release.down = false;
    const KeyCase cases[] = {
        {"a release", release, ""},
        {"Shift alone", key(0x10, 42, 0, control::SHIFT), ""},
        {"Ctrl alone", key(0x11, 29, 0, control::LEFT_CTRL), ""},
        {"Alt alone", key(0x12, 56, 0, control::LEFT_ALT), ""},
        {"Alt+letter", key(0x41, 30, u'a', control::LEFT_ALT), ""},
        {"right Alt+F1", key(0x70, 59, 0, control::RIGHT_ALT), ""},
        {"a key the PC table lacks (keypad 5)", key(0x0C, 76, 0), ""},
        {"a key with no scan code (Wine's ESC [1~)", key(0, 0, 0), ""},
        {"a character code page 437 lacks", key(0, 0, u'\u20ac'), ""},
        {"a picture of a control code", key(0, 0, u'\u263a'), ""},
        {"half of a character beyond the BMP", key(0, 0, u'\xd83d'), ""},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(pc_key_bytes(c.key), c.bytes) << c.name;
    }
}

TEST(ConsoleInput, RepeatCountGivesThatManyKeys) {
    ConsoleKey held = key(0x28, 80, 0);
    held.repeat = 3;
    EXPECT_EQ(pc_key_bytes(held),
              extended_key(scan::DOWN) + extended_key(scan::DOWN) + extended_key(scan::DOWN));
}

TEST(ConsoleInput, PointerMovesAreMotionFromTheFirstPlace) {
    ConsoleMouseMotion motion;
    const int cell = MICKEYS_PER_CELL;
    EXPECT_FALSE(motion.feed(ConsoleMouse{10, 5, 0, mouse_flag::MOVED}).any());
    const auto down_two = motion.feed(ConsoleMouse{10, 7, 0, mouse_flag::MOVED});
    EXPECT_EQ(down_two.vertical, 2 * cell);
    EXPECT_EQ(down_two.horizontal, 0);
    const auto up_left = motion.feed(ConsoleMouse{7, 6, 0, mouse_flag::MOVED});
    EXPECT_EQ(up_left.vertical, -cell);
    EXPECT_EQ(up_left.horizontal, -3 * cell);
}

TEST(ConsoleInput, WheelNotchesScrollAndPartsAddUp) {
    ConsoleMouseMotion motion;
    const int notch = WHEEL_NOTCH_MICKEYS;
    const auto wheel = [&](int delta) {
        const auto state = static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16;
        return motion.feed(ConsoleMouse{0, 0, state, mouse_flag::WHEELED}).vertical;
    };
    EXPECT_EQ(wheel(-120), notch);      // towards the user: down
    EXPECT_EQ(wheel(240), -2 * notch);  // away: up
    EXPECT_EQ(wheel(-60), 0);           // half a notch (a smooth wheel) waits for the rest
    EXPECT_EQ(wheel(-60), notch);
}

}  // namespace
