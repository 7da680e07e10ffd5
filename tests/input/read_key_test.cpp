#include "input/read_key.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/scan_codes.h"
#include "support/system_reset.h"

namespace {

using namespace qordox;

class ReadKey : public test::SystemTest {
  protected:
    // Runs read_key on the scripted keys; -1 when it was still waiting at the script's end.
    KeyCode read(KeySet ordinary, KeySet extended, bool fold) {
        KeyCode key = -1;
        const auto result = pc::scripted::run([&] { key = read_key(ordinary, extended, fold); });
        return result.returned ? key : KeyCode{-1};
    }
};

constexpr const char* MENU_ORDINARY = "\r\x1b";
constexpr const char* MENU_EXTENDED = "HP";

TEST_F(ReadKey, ReturnsAnAcceptedOrdinaryKey) {
    machine().type("\r");
    EXPECT_EQ(read(MENU_ORDINARY, MENU_EXTENDED, true), KEY_ENTER);
}

TEST_F(ReadKey, ReturnsAnExtendedKeyAsHundredPlusScanCode) {
    machine().extended(pc::scan::DOWN);
    EXPECT_EQ(read(MENU_ORDINARY, MENU_EXTENDED, true), KEY_DOWN);
}

TEST_F(ReadKey, DropsKeysOutsideTheSetsAndWaitsForAnAcceptedOne) {
    machine().type("x7");
    machine().extended(pc::scan::F1);  // F1: not in "HP"
    machine().type("\t");
    machine().extended(pc::scan::UP);
    EXPECT_EQ(read(MENU_ORDINARY, MENU_EXTENDED, true), KEY_UP);
    EXPECT_TRUE(pc::keyboard_empty());
}

TEST_F(ReadKey, DropsAnExtendedKeyWholeSoItsScanCodeIsNotReadAsAKey) {
    // Scan code 13 is not in the extended set; read on its own it would be Enter.
    machine().extended(13);
    machine().type("\x1b");
    EXPECT_EQ(read(MENU_ORDINARY, MENU_EXTENDED, true), KEY_ESC);
}

TEST_F(ReadKey, TestsTheScanCodeItselfAgainstTheExtendedSet) {
    // 'H' typed as a character is no extended key: the extended set is not asked about it.
    machine().type("H");
    machine().extended('H');
    EXPECT_EQ(read("", MENU_EXTENDED, false), KEY_UP);
}

TEST_F(ReadKey, AnEmptyExtendedSetDropsEveryExtendedKey) {
    machine().extended(pc::scan::UP);
    machine().extended(pc::scan::PGDN);
    machine().type(" ");
    EXPECT_EQ(read(" \x1b", "", false), ' ');
}

TEST_F(ReadKey, WaitsWithoutLimitWhenNothingIsAccepted) {
    machine().type("abc");
    EXPECT_EQ(read(MENU_ORDINARY, MENU_EXTENDED, true), -1);
}

TEST_F(ReadKey, TellsACharacterFromTheExtendedKeyWithTheSameCode) {
    // Character 164 (ñ) and F6 (scan code 64) are both KeyCode 164.
    machine().type("\xA4");
    machine().extended(pc::scan::F6);
    KeyPress first{};
    KeyPress second{};
    const auto run = pc::scripted::run([&] {
        first = read_key_press("\xA4", "@", false);
        second = read_key_press("\xA4", "@", false);
    });
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(first.code, 164);
    EXPECT_FALSE(first.extended);
    EXPECT_EQ(second.code, KEY_F6);
    EXPECT_TRUE(second.extended);
}

struct FoldCase {
    const char* typed;
    KeySet ordinary;
    bool fold;
    KeyCode expected;
};

class ReadKeyFold : public ReadKey, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(ReadKeyFold, FoldsOnlyLowerCaseLetters) {
    const FoldCase& c = GetParam();
    machine().type(c.typed);
    EXPECT_EQ(read(c.ordinary, "", c.fold), c.expected) << "typed \"" << c.typed << "\"";
}

INSTANTIATE_TEST_SUITE_P(Table, ReadKeyFold,
                         ::testing::Values(
                             // A typed a comes back as 65 with folding on.
                             FoldCase{"a", "A..Z", true, 'A'}, FoldCase{"z", "A..Z", true, 'Z'},
                             FoldCase{"a", "!..~", true, 'A'},
                             // Without folding it stays lower case.
                             FoldCase{"a", "!..~", false, 'a'},
                             // Code 132 (a letter of code page 437) is not folded.
                             FoldCase{"\x84", "\x84", true, 132},
                             // Codes next to a..z are not letters: ` and { stay.
                             FoldCase{"`", "`{", true, '`'}, FoldCase{"{", "`{", true, '{'},
                             // With folding on, a lower-case letter in the set can never match.
                             FoldCase{"aB", "aB", true, 'B'}));

}  // namespace
