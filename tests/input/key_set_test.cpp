#include "input/key_set.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qordox::key_in_set;

// The line editor's ordinary set: Enter, Backspace, Esc, then S, space and the range ..~.
constexpr const char* EDITOR_SET = "\r\b\x1bS ..~";

// Positions that `set` gives to every key 0..255, written as spans of equal result.
std::string positions_of(const char* set) {
    std::string out;
    int start = 0;
    for (int key = 1; key <= 256; ++key) {
        const int previous = key_in_set(static_cast<qordox::KeyCode>(key - 1), set);
        if (key == 256 || key_in_set(static_cast<qordox::KeyCode>(key), set) != previous) {
            out += std::to_string(start) + "-" + std::to_string(key - 1) + ":" +
                   std::to_string(previous) + " ";
            start = key;
        }
    }
    return out;
}

TEST(KeyInSet, VisibleCharacterSetHoldsCodes33To126) {
    // ! is the literal at 1, the range covers 34..125 (the dot among them), ~ is at 4.
    EXPECT_EQ(positions_of("!..~"), "0-32:0 33-33:1 34-125:2 126-126:4 127-255:0 ");
}

TEST(KeyInSet, LineEditorSetFindsTheFirstMatchInStringOrder) {
    EXPECT_EQ(positions_of(EDITOR_SET),
              "0-7:0 8-8:2 9-12:0 13-13:1 14-26:0 27-27:3 28-31:0 32-32:5 33-82:6 83-83:4 "
              "84-125:6 126-126:8 127-255:0 ");
}

struct SetCase {
    const char* set;
    int key;
    int expected;
};

class KeyInSetCases : public ::testing::TestWithParam<SetCase> {};

TEST_P(KeyInSetCases, GivesThePositionOfTheMatch) {
    const SetCase& c = GetParam();
    EXPECT_EQ(key_in_set(static_cast<qordox::KeyCode>(c.key), c.set), c.expected)
        << "set \"" << c.set << "\" key " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyInSetCases,
    ::testing::Values(
        // An empty set holds nothing.
        SetCase{"", 'a', 0}, SetCase{"", 0, 0},
        // Dots in the last two positions are literals: "a.." holds a and the dot.
        SetCase{"a..", 'a', 1}, SetCase{"a..", '.', 2}, SetCase{"a..", 'b', 0},
        // A single dot is a literal: "a.b" holds a, the dot and b, nothing between.
        SetCase{"a.b", 'a', 1}, SetCase{"a.b", '.', 2}, SetCase{"a.b", 'b', 3},
        SetCase{"a.b", '/', 0},
        // The two dots of a range are no members, nor are its ends the range's own.
        SetCase{"a..z", '.', 0}, SetCase{"a..z", 'a', 1}, SetCase{"a..z", 'm', 2},
        SetCase{"a..z", 'z', 4}, SetCase{"a..z", '{', 0},
        // Only the low 8 bits of the key take part: 0x148 tests as 'H'.
        SetCase{"HP", 0x148, 1}, SetCase{"HP", 'P', 2}, SetCase{"HP", 'Q', 0},
        // The extended sets of the line editor: F1..F6 as ";..@", then HIPQ and GKMOS.
        SetCase{";..@HIPQGKMOS", ';', 1}, SetCase{";..@HIPQGKMOS", '>', 2},
        SetCase{";..@HIPQGKMOS", '@', 4}, SetCase{";..@HIPQGKMOS", 'Q', 8},
        SetCase{";..@HIPQGKMOS", 'S', 13}, SetCase{";..@HIPQGKMOS", 'A', 0},
        // Signed comparison: codes 128..255 lie below 0..127, so a range from a negative end
        // holds them and a range of two positive ends does not.
        SetCase{"\x80..!", 0xC8, 2}, SetCase{"\x80..!", ' ', 2}, SetCase{"\x80..!", 'A', 0},
        SetCase{" ..~", 0xE9, 0},
        // A literal of code 128..255 matches that code.
        SetCase{"\x84", 0x84, 1},
        // Two leading dots have no lower end: they are literals.
        SetCase{"..z", '.', 1}, SetCase{"..z", 'm', 0}, SetCase{"..z", 'z', 3}));

}  // namespace
