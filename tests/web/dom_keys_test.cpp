// The page's key names and pasted text as the PC's key bytes.
#include "platform/web/dom_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"
#include "platform/scan_codes.h"

namespace pc::web {
namespace {

struct KeyCase {
    const char* key;
    unsigned modifiers;
    std::string bytes;
};

class KeyBytesTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyBytesTest, GivesThePcKeyBytes) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(key_bytes(c.key, c.modifiers), c.bytes) << c.key << " modifiers " << c.modifiers;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyBytesTest,
    ::testing::Values(
        KeyCase{"ArrowUp", 0, extended_key(scan::UP)},
        KeyCase{"ArrowDown", MOD_SHIFT, extended_key(scan::DOWN)},
        KeyCase{"ArrowLeft", 0, extended_key(scan::LEFT)},
        KeyCase{"ArrowRight", 0, extended_key(scan::RIGHT)},
        KeyCase{"PageUp", 0, extended_key(scan::PGUP)},
        KeyCase{"PageDown", 0, extended_key(scan::PGDN)},
        KeyCase{"Home", 0, extended_key(scan::HOME)}, KeyCase{"End", 0, extended_key(scan::END)},
        KeyCase{"Delete", 0, extended_key(scan::DEL)}, KeyCase{"F1", 0, extended_key(scan::F1)},
        KeyCase{"F2", 0, extended_key(scan::F2)}, KeyCase{"Insert", 0, extended_key(scan::INS)},
        KeyCase{"Escape", 0, ordinary_key(KEY_ESC_BYTE)},
        KeyCase{"Enter", 0, ordinary_key(KEY_ENTER_BYTE)},
        KeyCase{"Backspace", 0, ordinary_key(KEY_BACKSPACE_BYTE)}, KeyCase{"a", 0, "a"},
        KeyCase{"A", MOD_SHIFT, "A"}, KeyCase{" ", 0, " "}, KeyCase{"~", 0, "~"},
        KeyCase{"\xC3\xA9", 0, "\x82"},      // é, code page 437 code 130
        KeyCase{"\xE2\x96\x91", 0, "\xB0"},  // ░
        // Letters of other languages: ß, Ä (with Shift), ë, ñ (164, also F6's key code)
        KeyCase{"\xC3\x9F", 0, "\xE1"}, KeyCase{"\xC3\x84", MOD_SHIFT, "\x8E"},
        KeyCase{"\xC3\xAB", 0, "\x89"}, KeyCase{"\xC3\xB1", 0, "\xA4"},
        KeyCase{"x", MOD_CTRL, ordinary_key(KEY_CTRL_X_BYTE)},
        KeyCase{"X", MOD_CTRL | MOD_SHIFT, ordinary_key(KEY_CTRL_X_BYTE)},
        // Keys the program does not read stay the browser's: focus, reload, find, tabs, copy.
        KeyCase{"Tab", 0, ""}, KeyCase{"Tab", MOD_SHIFT, ""}, KeyCase{"F3", 0, ""},
        KeyCase{"F5", 0, ""}, KeyCase{"F11", 0, ""}, KeyCase{"F12", 0, ""},
        KeyCase{"c", MOD_CTRL, ""}, KeyCase{"r", MOD_CTRL, ""}, KeyCase{"L", MOD_CTRL, ""},
        KeyCase{"PageDown", MOD_CTRL, ""}, KeyCase{"Tab", MOD_CTRL, ""},
        KeyCase{"F1", MOD_CTRL, ""}, KeyCase{"Enter", MOD_CTRL, ""},
        // Keys the PC lacks, and the browser's own shortcuts, are not taken.
        KeyCase{"\xE2\x82\xAC", 0, ""},  // € is not in code page 437
        KeyCase{"\xE2\x98\xBA", 0, ""},  // ☺ is the picture of a control code
        KeyCase{"F13", 0, ""}, KeyCase{"F0", 0, ""}, KeyCase{"Shift", MOD_SHIFT, ""},
        KeyCase{"Control", MOD_CTRL, ""}, KeyCase{"Unidentified", 0, ""}, KeyCase{"Dead", 0, ""},
        KeyCase{"r", MOD_ALT, ""}, KeyCase{"F1", MOD_META, ""}, KeyCase{"1", MOD_CTRL, ""},
        KeyCase{"\xC3", 0, ""},  // a cut UTF-8 sequence
        KeyCase{"", 0, ""}));

struct PasteCase {
    std::string text;
    std::string bytes;
};

class PasteBytesTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteBytesTest, TypesTheText) {
    EXPECT_EQ(paste_bytes(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Paste, PasteBytesTest,
    ::testing::Values(PasteCase{"find me", "find me"},
                      PasteCase{"one\r\ntwo\nthree\rfour", "one\rtwo\rthree\rfour"},
                      PasteCase{"a\tb", "a\tb"},
                      PasteCase{"caf\xC3\xA9 \xE2\x82\xAC!", "caf\x82 !"},  // € left out
                      PasteCase{std::string("x\0y\x1B"
                                            "z",
                                            5),
                                "xyz"},  // control codes out
                      PasteCase{"cut \xE2\x96", "cut "},
                      PasteCase{"Nie\xC3\x9F"
                                "en Micha\xC3\xAB"
                                "l",
                                "Nie\xE1"
                                "en Micha\x89"
                                "l"},
                      PasteCase{"", ""}));

// A key typed or pasted on a reader of another code page: its code on that page, the selected.
struct CodePageKeyCase {
    unsigned code_page;
    std::string text;
    std::string bytes;
};

class CodePageKeysTest : public ::testing::TestWithParam<CodePageKeyCase> {
  protected:
    void SetUp() override { select_code_page(*find_code_page(GetParam().code_page)); }
    void TearDown() override { select_code_page(code_page_437()); }
};

TEST_P(CodePageKeysTest, TypeTheSelectedPagesCodes) {
    const CodePageKeyCase& c = GetParam();
    EXPECT_EQ(key_bytes(c.text, 0), c.bytes.size() == 1 ? c.bytes : "") << c.text;
    EXPECT_EQ(paste_bytes(c.text), c.bytes) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, CodePageKeysTest,
    ::testing::Values(CodePageKeyCase{866, "\xD0\xB6", "\xA6"},              // ж
                      CodePageKeyCase{866, "\xD0\x96", "\x86"},              // Ж
                      CodePageKeyCase{866, "\xC3\xA9", ""},                  // é: not on 866
                      CodePageKeyCase{866, "\xE2\x96\x91", "\xB0"},          // ░, as on 437
                      CodePageKeyCase{852, "\xC5\x82\xC4\x84", "\x88\xA4"},  // łĄ
                      CodePageKeyCase{852, "\xC3\xA9", "\x82"},              // é, as on 437
                      CodePageKeyCase{737, "\xCE\xBB\xCE\xA3", "\xA2\x91"},  // λΣ
                      CodePageKeyCase{737, "\xC3\xA4", ""}));                // ä: not on 737

}  // namespace
}  // namespace pc::web
