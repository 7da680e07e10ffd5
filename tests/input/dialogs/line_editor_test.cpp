#include "input/line_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "input/typed_text.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/scan_codes.h"
#include "screen/text_screen.h"
#include "screen/toolkit_settings.h"
#include "screen/window.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

// Key events: an ordinary key is its byte, an extended key "\0" and its scan code.
using pc::extended_key;
namespace scan = pc::scan;
const std::string F1 = extended_key(scan::F1), F6 = extended_key(scan::F6),
                  HOME = extended_key(scan::HOME), UP = extended_key(scan::UP),
                  PGUP = extended_key(scan::PGUP), LEFT = extended_key(scan::LEFT),
                  RIGHT = extended_key(scan::RIGHT), END = extended_key(scan::END),
                  DOWN = extended_key(scan::DOWN), PGDN = extended_key(scan::PGDN),
                  DEL = extended_key(scan::DEL), F7 = extended_key(scan::F7),
                  INS = extended_key(scan::INS);

// The field sits where the search dialog has it: window left 21, top 10, field at (4, 2), so
// screen columns 25.. of row 12.
constexpr int FIELD_COL = 25;
constexpr int FIELD_ROW = 12;

class LineEditor : public test::SystemTest {
  protected:
    Window window{0, 10, 38, 5, 0, 7, 0};
    char buffer[81] = {};
    std::int16_t result = -1;

    // Runs one edit over the scripted events; false when it was still waiting at their end.
    bool edit(const std::string& initial, const std::vector<std::string>& events,
              std::int16_t width = 32, std::int16_t pad = 0) {
        std::strcpy(buffer, initial.c_str());
        for (const std::string& event : events) {
            machine().type(event);
        }
        const auto run =
            pc::scripted::run([&] { result = edit_line(window, buffer, 4, 2, width, pad); });
        return run.returned;
    }
    static std::string field(int width = 32) {
        return row_text(FIELD_ROW, FIELD_COL, FIELD_COL + width - 1);
    }
    static int pos() { return pc::cursor_col() - FIELD_COL; }
};

struct KeyRow {
    const char* name;
    const char* initial;
    std::int16_t width;
    std::vector<std::string> keys;  // Enter follows
    const char* text;
    int pos;
};

TEST_F(LineEditor, KeyTable) {
    const KeyRow rows[] = {
        {"backspace removes before the cursor", "abc", 32, {END, "\b"}, "ab", 2},
        {"backspace inside closes the gap", "abcd", 32, {RIGHT, RIGHT, "\b"}, "acd", 1},
        {"backspace at the start does nothing", "abc", 32, {"\b"}, "abc", 0},
        {"typing at the start replaces the text", "abc", 32, {"x"}, "x", 1},
        {"typing inside drops the rest", "abcd", 32, {RIGHT, "xy"}, "axy", 3},
        {"typing at the end appends", "ab", 32, {END, "c"}, "abc", 3},
        {"typing in the last cell replaces it", "", 3, {"abcd"}, "abd", 2},
        {"home", "abc", 32, {END, HOME, "x"}, "x", 1},
        {"left", "abc", 32, {END, LEFT, "x"}, "abx", 3},
        {"left at the start does nothing", "abc", 32, {LEFT}, "abc", 0},
        {"right", "abc", 32, {RIGHT, RIGHT}, "abc", 2},
        {"right at the text's end does nothing", "ab", 32, {RIGHT, RIGHT, RIGHT}, "ab", 2},
        {"right stops at the field's last cell", "abc", 3, {RIGHT, RIGHT, RIGHT}, "abc", 2},
        {"end behind a short text", "ab", 32, {END}, "ab", 2},
        {"end on a full field is the last character", "abc", 3, {END}, "abc", 2},
        {"del removes at the cursor", "abc", 32, {RIGHT, DEL}, "ac", 1},
        {"del at the end does nothing", "ab", 32, {END, DEL}, "ab", 2},
        {"function and paging keys later do nothing",
         "ab",
         32,
         {RIGHT, F1, F6, UP, PGUP, DOWN, PGDN},
         "ab",
         1},
        {"keys outside the sets are dropped",
         "ab",
         32,
         {END, "\t", "\x18", "\x7f", "\xc8", F7, INS},
         "ab",
         2},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.name);
        test::reset_system_state();
        std::vector<std::string> keys = row.keys;
        keys.push_back("\r");
        ASSERT_TRUE(edit(row.initial, keys, row.width));
        EXPECT_EQ(result, 1);
        EXPECT_EQ(std::string(buffer), row.text);
        EXPECT_EQ(pos(), row.pos);
        EXPECT_TRUE(pc::keyboard_empty());
    }
}

TEST_F(LineEditor, DrawsTheFieldInTheInputColoursWithTheCursorOnTheFirstCharacter) {
    window.attr = 0x12;
    ASSERT_FALSE(edit("abc", {}));  // still waiting for the first key
    EXPECT_EQ(field(), "abc" + repeat("░", 29));
    EXPECT_EQ(row_attrs(FIELD_ROW, FIELD_COL, FIELD_COL + 31), attrs_of(0x4E, 32));
    EXPECT_EQ(pc::cursor_col(), FIELD_COL);
    EXPECT_EQ(pc::cursor_row(), FIELD_ROW);
    EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::normal);
}

TEST_F(LineEditor, EndsInTheWindowsOwnColoursWithTheCursorHidden) {
    window.attr = 0x12;
    ASSERT_TRUE(edit("abc", {"\x1b"}));
    EXPECT_EQ(window.attr, make_attr(0, 7));
    EXPECT_EQ(pc::cursor_shape(), pc::CursorShape::hidden);
}

struct FieldCase {
    const char* name;
    const char* initial;
    std::int16_t width;
    std::vector<std::string> keys;  // the edit is still open after them
    std::string field;              // the field's cells
    int pos;
};

TEST_F(LineEditor, TheFieldAlwaysShowsTheTextItHolds) {
    const FieldCase cases[] = {
        {"typing on the first character drops the rest", "abcdef", 8, {"X"}, "X░░░░░░░", 1},
        {"then End stops behind the typed character", "abcdef", 8, {"X", END}, "X░░░░░░░", 1},
        {"typing inside drops what stood behind", "abcdef", 8, {RIGHT, RIGHT, "X"}, "abX░░░░░", 3},
        {"typing on the last character drops nothing",
         "abcdef",
         8,
         {END, LEFT, "X"},
         "abcdeX░░",
         6},
        {"typing at the end appends", "abcdef", 8, {END, "g"}, "abcdefg░", 7},
        {"typing in a full field's last cell replaces it", "abc", 3, {END, "x"}, "abx", 2},
        {"a retyped text", "Xrinter", 8, {HOME, "p"}, "p░░░░░░░", 1},
        {"backspace redraws", "abcdef", 8, {END, "\b"}, "abcde░░░", 5},
        {"del redraws, also when nothing is removed", "abc", 8, {END, DEL}, "abc░░░░░", 3},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::reset_system_state();
        ASSERT_FALSE(edit(c.initial, c.keys, c.width));
        EXPECT_EQ(field(c.width), c.field);
        EXPECT_EQ(row_attrs(FIELD_ROW, FIELD_COL, FIELD_COL + c.width - 1),
                  attrs_of(0x4E, c.width));
        EXPECT_EQ(pos(), c.pos);
    }
}

TEST_F(LineEditor, UsesTheCurrentInputColoursAndFillCharacter) {
    input_bg = 1;
    fill_char = '.';
    ASSERT_FALSE(edit("ab", {}));
    EXPECT_EQ(field(5), "ab...");
    EXPECT_EQ(row_attrs(FIELD_ROW, FIELD_COL, FIELD_COL + 4), attrs_of(0x1E, 5));
}

struct FirstKey {
    const char* name;
    std::string key;
    std::int16_t result;
};

TEST_F(LineEditor, FirstKeyRule) {
    const FirstKey cases[] = {
        {"enter", "\r", 1}, {"esc", "\x1b", 0}, {"f1", F1, 1},     {"f6", F6, 1},
        {"up", UP, 1},      {"pgup", PGUP, 1},  {"down", DOWN, 1}, {"pgdn", PGDN, 1},
    };
    for (const FirstKey& c : cases) {
        SCOPED_TRACE(c.name);
        test::reset_system_state();
        // The key after the first is never asked for: the edit has ended.
        ASSERT_TRUE(edit("abc", {c.key, "z"}));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(std::string(buffer), "abc");
        EXPECT_EQ(machine().events_left(), 1u);
    }
}

TEST_F(LineEditor, AFirstKeyThatEndsTheEditStillPads) {
    ASSERT_TRUE(edit("ab", {F1}, 32, 1));
    EXPECT_EQ(std::string(buffer), "ab" + std::string(30, ' '));
}

TEST_F(LineEditor, EveryPrintableCharacterIsEditedAlikeAsTheFirstKey) {
    for (int code = 32; code <= 126; ++code) {
        SCOPED_TRACE(code);
        test::reset_system_state();
        ASSERT_TRUE(edit("old", {std::string(1, static_cast<char>(code)), "\r"}));
        EXPECT_EQ(std::string(buffer), std::string(1, static_cast<char>(code)));
    }
}

TEST_F(LineEditor, TypingPastTheWidthKeepsReplacingTheLastCharacter) {
    ASSERT_TRUE(edit("", {"abcdefg", "\r"}, 5));
    EXPECT_EQ(std::string(buffer), "abcdg");
    EXPECT_EQ(field(6).substr(0, 5), "abcdg");
    EXPECT_EQ(pos(), 4);
}

TEST_F(LineEditor, EnterOnAnEmptyFieldGivesAnEmptyText) {
    ASSERT_TRUE(edit("", {"\r"}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::string(buffer), "");
}

TEST_F(LineEditor, EscAfterTypingLeavesTheBufferUnchanged) {
    ASSERT_TRUE(edit("old", {"new", "\b", "\x1b"}));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::string(buffer), "old");
}

TEST_F(LineEditor, ABufferWithAControlCharacterIsEmptiedEvenWhenCancelled) {
    ASSERT_FALSE(edit("a\tb", {}));
    EXPECT_EQ(field(4), "░░░░");
    test::reset_system_state();
    ASSERT_TRUE(edit("a\tb", {"\x1b"}));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::string(buffer), "");
}

TEST_F(LineEditor, PadWidensTheResultWithSpaces) {
    ASSERT_TRUE(edit("", {"hello", "\r"}, 32, 1));
    EXPECT_EQ(std::string(buffer), "hello" + std::string(27, ' '));
}

TEST_F(LineEditor, AFieldOfTheFullScreenWidthHoldsEightyCharacters) {
    Window wide(0, 0, 80, 25, 0, 1, 0);
    std::strcpy(buffer, "");
    machine().type(repeat("w", 85));
    machine().type("\r");
    const auto run = pc::scripted::run([&] { result = edit_line(wide, buffer, 1, 3, 80, 0); });
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(std::string(buffer), repeat("w", 80));
}

// Code page 437 bytes of the document's words, as the hosts hand them on.
const std::string NIESSEN =
    "Nie\xE1"
    "en";  // Nießen
const std::string MICHAEL =
    "Micha\x89"
    "l";                                         // Michaël
const std::string N_TILDE = "\xA4";              // ñ, with F6's key code
const std::string DROPPED_EVEN_SO = "\x7f\xff";  // 127 and 255

// A reader whose document holds text beyond ASCII: the editor takes code page 437's 128..254.
class LineEditorCodePage : public LineEditor {
  protected:
    void SetUp() override {
        LineEditor::SetUp();
        typed_text = TypedText::code_page;
    }
    void TearDown() override { typed_text = TypedText::ascii; }
};

TEST_F(LineEditorCodePage, EveryCodeFrom128To254IsTypedAlike) {
    // 160..164 share their KeyCode with F2..F6, 171..183 with Home, the arrows, End and Del:
    // typed, they are characters all the same, as the first key and after it.
    for (int code = 128; code <= 254; ++code) {
        SCOPED_TRACE(code);
        test::reset_system_state();
        typed_text = TypedText::code_page;
        const std::string ch(1, static_cast<char>(code));
        ASSERT_TRUE(edit("old", {ch, "a", ch, "\r"}));
        std::string expected = ch;
        expected += 'a';
        expected += ch;
        EXPECT_EQ(std::string(buffer), expected);
        EXPECT_EQ(pos(), 3);
    }
}

TEST_F(LineEditorCodePage, TypesTheDocumentsLettersAndStillEditsWithTheExtendedKeys) {
    // Back two from the end, Backspace takes the ß, and ñ is typed there.
    ASSERT_TRUE(edit("", {NIESSEN, LEFT, LEFT, "\b", N_TILDE, "\r"}));
    EXPECT_EQ(std::string(buffer), "Nie" + N_TILDE);
    ASSERT_TRUE(edit("", {NIESSEN, "\r"}));
    EXPECT_EQ(field(7), "Nießen░");
}

TEST_F(LineEditorCodePage, StillDrops127And255AndKeepsAnOfferedText) {
    ASSERT_TRUE(edit("", {DROPPED_EVEN_SO, "a\r"}));
    EXPECT_EQ(std::string(buffer), "a");
    ASSERT_TRUE(edit(MICHAEL, {"\x1b"}));  // offered again, and kept
    EXPECT_EQ(std::string(buffer), MICHAEL);
    EXPECT_EQ(has_control_char((NIESSEN + " \x80\xFE").c_str()), 0);
    EXPECT_EQ(has_control_char("\xff"), 1);
    EXPECT_EQ(has_control_char("\x7f"), 1);
}

TEST_F(LineEditor, TheAsciiFieldDropsTheCodesFrom128Up) {
    // ñ is dropped as a character: it neither types nor ends the edit as F6 would.
    ASSERT_TRUE(edit("", {N_TILDE, NIESSEN, "\r"}));
    EXPECT_EQ(std::string(buffer), "Nieen");
}

TEST(LineEditorStrings, HasControlChar) {
    EXPECT_EQ(has_control_char(""), 0);
    EXPECT_EQ(has_control_char(" ~Az09"), 0);
    EXPECT_EQ(has_control_char("a\tb"), 1);
    EXPECT_EQ(has_control_char("\x1f"), 1);
    EXPECT_EQ(has_control_char("\x7f"), 1);
    EXPECT_EQ(has_control_char("\x80"), 1);
    EXPECT_EQ(has_control_char("\xff"), 1);
}

TEST(LineEditorStrings, PadWithSpacesWidensButNeverCuts) {
    char buffer[40] = "hello";
    EXPECT_EQ(pad_with_spaces(buffer, 8), buffer);
    EXPECT_EQ(std::string(buffer), "hello   ");
    std::strcpy(buffer, "longer text");
    pad_with_spaces(buffer, 4);
    EXPECT_EQ(std::string(buffer), "longer text");
    std::strcpy(buffer, "");
    pad_with_spaces(buffer, 3);
    EXPECT_EQ(std::string(buffer), "   ");
}

}  // namespace
}  // namespace qordox
