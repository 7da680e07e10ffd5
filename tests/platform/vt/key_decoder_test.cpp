#include "platform/vt/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/mouse_driver.h"

namespace pc::vt {
namespace {

// Key bytes as text: "27", "0 72", "97 98".
std::string describe(const std::string& bytes) {
    std::string text;
    for (unsigned char b : bytes) {
        text += (text.empty() ? "" : " ") + std::to_string(b);
    }
    return text;
}

// Feeds `input` at time 0 and lets every waiting sequence run out of time.
std::string decode(const std::string& input, DecoderOptions options = {}) {
    KeyDecoder decoder(std::move(options));
    DecodedInput out;
    decoder.feed(input, 0, out);
    decoder.expire(1000, out);
    return describe(out.key_bytes);
}

struct KeyCase {
    const char* name;
    std::string input;
    std::string expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, DecodesToPcKeyBytes) {
    EXPECT_EQ(decode(GetParam().input), GetParam().expected) << GetParam().name;
}

const std::string ESC = "\x1b";

INSTANTIATE_TEST_SUITE_P(
    Ordinary, KeyTable,
    ::testing::Values(KeyCase{"letters", "aZ~", "97 90 126"}, KeyCase{"enter", "\r", "13"},
                      KeyCase{"backspace as DEL", "\x7f", "8"},
                      KeyCase{"backspace as BS", "\b", "8"}, KeyCase{"tab", "\t", "9"},
                      KeyCase{"ctrl+c is a byte", "\x03", "3"},
                      KeyCase{"ctrl+a and ctrl+z", "\x01\x1a", "1 26"},
                      KeyCase{"ctrl+space dropped", std::string(1, '\0') + "a", "97"},
                      KeyCase{"lone esc", ESC, "27"}));

INSTANTIATE_TEST_SUITE_P(
    Xterm, KeyTable,
    ::testing::Values(
        KeyCase{"up", ESC + "[A", "0 72"}, KeyCase{"down", ESC + "[B", "0 80"},
        KeyCase{"right", ESC + "[C", "0 77"}, KeyCase{"left", ESC + "[D", "0 75"},
        KeyCase{"up application mode", ESC + "OA", "0 72"},
        KeyCase{"home CSI H", ESC + "[H", "0 71"}, KeyCase{"end CSI F", ESC + "[F", "0 79"},
        KeyCase{"home SS3 H", ESC + "OH", "0 71"}, KeyCase{"end SS3 F", ESC + "OF", "0 79"},
        KeyCase{"page up", ESC + "[5~", "0 73"}, KeyCase{"page down", ESC + "[6~", "0 81"},
        KeyCase{"insert", ESC + "[2~", "0 82"}, KeyCase{"delete", ESC + "[3~", "0 83"},
        KeyCase{"f1-f4 SS3", ESC + "OP" + ESC + "OQ" + ESC + "OR" + ESC + "OS",
                "0 59 0 60 0 61 0 62"},
        KeyCase{"f5-f8", ESC + "[15~" + ESC + "[17~" + ESC + "[18~" + ESC + "[19~",
                "0 63 0 64 0 65 0 66"},
        KeyCase{"f9-f12", ESC + "[20~" + ESC + "[21~" + ESC + "[23~" + ESC + "[24~",
                "0 67 0 68 0 133 0 134"},
        KeyCase{"ctrl+up", ESC + "[1;5A", "0 72"}, KeyCase{"shift+f1 CSI", ESC + "[1;2P", "0 59"},
        KeyCase{"ctrl+delete", ESC + "[3;5~", "0 83"}, KeyCase{"shift+tab", ESC + "[Z", "0 15"},
        KeyCase{"keypad enter", ESC + "OM", "13"},
        KeyCase{"keypad digits", ESC + "Op" + ESC + "Oy" + ESC + "Ok", "48 57 43"}));

INSTANTIATE_TEST_SUITE_P(
    OtherTerminals, KeyTable,
    ::testing::Values(
        KeyCase{"tmux home", ESC + "[1~", "0 71"}, KeyCase{"tmux end", ESC + "[4~", "0 79"},
        KeyCase{"rxvt home", ESC + "[7~", "0 71"}, KeyCase{"rxvt end", ESC + "[8~", "0 79"},
        KeyCase{"vt220 f1", ESC + "[11~", "0 59"}, KeyCase{"vt220 f5", ESC + "[15~", "0 63"},
        KeyCase{"linux console f1 f5", ESC + "[[A" + ESC + "[[E", "0 59 0 63"},
        KeyCase{"rxvt shift+delete", ESC + "[3$", "0 83"},
        KeyCase{"rxvt ctrl+home", ESC + "[7^", "0 71"},
        KeyCase{"st delete without keypad mode", ESC + "[P", "0 83"},
        KeyCase{"double esc is esc, then the rest", ESC + ESC + "[A", "27 0 72"}));

// An Esc followed in one read by a control key or a sequence stays a key of its own.
INSTANTIATE_TEST_SUITE_P(BunchedWithEsc, KeyTable,
                         ::testing::Values(KeyCase{"esc then enter", ESC + "\r", "27 13"},
                                           KeyCase{"esc then tab", ESC + "\t", "27 9"},
                                           KeyCase{"esc then backspace", ESC + "\x7f", "27 8"},
                                           KeyCase{"esc then ctrl+c", ESC + "\x03", "27 3"}));

// Esc and a printable character in one read is Alt with that key: the PC's Alt code, or
// nothing where the PC has none.
INSTANTIATE_TEST_SUITE_P(
    Alt, KeyTable,
    ::testing::Values(
        KeyCase{"alt+x", ESC + "x", "0 45"}, KeyCase{"alt+f", ESC + "f", "0 33"},
        KeyCase{"alt+shift+x", ESC + "X", "0 45"},
        KeyCase{"first of each row", ESC + "q" + ESC + "a" + ESC + "z", "0 16 0 30 0 44"},
        KeyCase{"last of each row", ESC + "p" + ESC + "l" + ESC + "m", "0 25 0 38 0 50"},
        KeyCase{"digits, minus and equals",
                ESC + "1" + ESC + "9" + ESC + "0" + ESC + "-" + ESC + "=",
                "0 120 0 128 0 129 0 130 0 131"},
        KeyCase{"none for punctuation or space", ESC + "," + ESC + " " + "a", "97"},
        KeyCase{"none for a typed character", ESC + "\xc3\xa9" + "a", "97"},
        KeyCase{"alt+shift+o alone", ESC + "O", "0 24"},
        KeyCase{"alt+[ alone has none", ESC + "[", ""},
        KeyCase{"pasted esc, text and a key", ESC + "ab" + ESC + "[B" + ESC, "0 30 98 0 80 27"}));

INSTANTIATE_TEST_SUITE_P(Dropped, KeyTable,
                         ::testing::Values(KeyCase{"unknown CSI", ESC + "[99~a", "97"},
                                           KeyCase{"focus report", ESC + "[I", ""},
                                           KeyCase{"private CSI", ESC + "[?1;2c", ""},
                                           KeyCase{"paste marker", ESC + "[200~", ""},
                                           KeyCase{"cursor report not f3", ESC + "[12;40R", ""},
                                           KeyCase{"truncated CSI", ESC + "[1;5", ""},
                                           KeyCase{"truncated CSI then key", ESC + "[1\x01", "1"},
                                           KeyCase{"unknown SS3", ESC + "Oz", ""},
                                           KeyCase{"CSI cut by ESC", ESC + "[1;" + ESC + "[B",
                                                   "0 80"},
                                           KeyCase{"intermediates", ESC + "[1 2 q", ""}));

INSTANTIATE_TEST_SUITE_P(
    Characters, KeyTable,
    ::testing::Values(KeyCase{"e acute", "\xc3\xa9", "130"},
                      KeyCase{"box corner", "\xe2\x95\x94", "201"},
                      KeyCase{"sharp s", "\xc3\x9f", "225"},
                      KeyCase{"Nießen and Michaël",
                              "Nie\xc3\x9f"
                              "en Micha\xc3\xab"
                              "l",
                              "78 105 101 225 101 110 32 77 105 99 104 "
                              "97 137 108"},
                      KeyCase{"a capital pair", "\xc3\x84\xc3\xa4", "142 132"},
                      KeyCase{"n tilde, also F6's key code", "\xc3\xb1\xc3\x91", "164 165"},
                      KeyCase{"a no-break space is code 255", "\xc2\xa0", "255"},
                      KeyCase{"no cp437 code",
                              "\xe2\x82\xac"
                              "a",
                              "97"},
                      KeyCase{"emoji", "\xf0\x9f\x98\x80", ""},
                      KeyCase{"picture of a control code", "\xe2\x98\xba", ""},
                      KeyCase{"stray continuation",
                              "\x80"
                              "a",
                              "97"},
                      KeyCase{"cut short",
                              "\xc3"
                              "a",
                              "97"},
                      KeyCase{"overlong slash", "\xc0\xaf", ""},
                      KeyCase{"truncated at the end", "\xe2\x95", ""}));

// Typed characters in the decoder's code page: its letters as its codes, the lines and blocks
// it shares with 437 as 437's, and a character it lacks dropped.
struct PageKeyCase {
    const char* name;
    unsigned page;
    std::string input;
    std::string expected;
};

void PrintTo(const PageKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class PageKeyTable : public ::testing::TestWithParam<PageKeyCase> {};

TEST_P(PageKeyTable, TypedCharactersBecomeThePagesCodes) {
    const CodePage* page = find_code_page(GetParam().page);
    ASSERT_NE(page, nullptr);
    DecoderOptions options;
    options.code_page = page;
    EXPECT_EQ(decode(GetParam().input, options), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageKeyTable,
    ::testing::Values(PageKeyCase{"866 Cyrillic with yo", 866, "Жуклён", "134 227 170 171 241 173"},
                      PageKeyCase{"866 capital yo and numero", 866, "Ё№", "240 252"},
                      PageKeyCase{"852 Polish", 852, "Źdźbłowo", "141 100 171 98 136 111 119 111"},
                      PageKeyCase{"737 Greek with tonos and final sigma", 737, "Ψαρόνησος",
                                  "150 152 168 230 164 158 169 166 170"},
                      PageKeyCase{"866 box corner as in 437", 866, "╔", "201"},
                      PageKeyCase{"852 box corner as in 437", 852, "╔", "201"},
                      PageKeyCase{"737 full block as in 437", 737, "█", "219"},
                      PageKeyCase{"866 lacks e acute", 866, "aéb", "97 98"},
                      PageKeyCase{"852 lacks Cyrillic", 852, "Жx", "120"},
                      PageKeyCase{"737 lacks l stroke", 737, "łΩ", "151"},
                      PageKeyCase{"866 lacks 437's sigma", 866, "σ", ""}));

TEST(KeyDecoder, ReadsCharactersInThePageSetSinceTheLastFeed) {
    KeyDecoder decoder;
    DecodedInput out;
    decoder.feed("é", 0, out);
    decoder.set_code_page(*find_code_page(866));
    decoder.feed("éЖ", 1, out);
    decoder.set_code_page(*find_code_page(852));
    decoder.feed("Ł", 2, out);
    EXPECT_EQ(describe(out.key_bytes), "130 134 157");
}

// The terminal's answers to the host's questions are told apart and never become keys, even
// when they come between keys or split across reads.
struct AnswerCase {
    const char* name;
    std::vector<std::string> reads;
    std::string keys;
    int shape;  // -1: none told
    bool attributes;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, AreReportedAndNotTyped) {
    KeyDecoder decoder;
    DecodedInput out;
    std::uint64_t now = 0;
    for (const std::string& read : GetParam().reads) {
        decoder.feed(read, now++, out);
    }
    decoder.expire(1000, out);
    EXPECT_EQ(describe(out.key_bytes), GetParam().keys);
    EXPECT_EQ(out.cursor_shape.value_or(-1), GetParam().shape);
    EXPECT_EQ(out.device_attributes, GetParam().attributes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Answers,
    ::testing::Values(
        AnswerCase{"shape then attributes",
                   {ESC + "P1$r2 q" + ESC + "\\" + ESC + "[?64;1;2c"},
                   "",
                   2,
                   true},
        AnswerCase{"vte's default shape", {ESC + "P1$r0 q" + ESC + "\\"}, "", 0, false},
        AnswerCase{"between keys", {"a" + ESC + "P1$r6 q" + ESC + "\\b"}, "97 98", 6, false},
        AnswerCase{
            "split across reads", {ESC + "P1$", "r4 q" + ESC, "\\" + ESC + "[?6c"}, "", 4, true},
        AnswerCase{
            "a request the terminal does not know", {ESC + "P0$r" + ESC + "\\"}, "", -1, false},
        AnswerCase{"another string", {ESC + "P>|xterm(390)" + ESC + "\\"}, "", -1, false},
        AnswerCase{"never ended", {ESC + "P1$r2 q"}, "", -1, false},
        AnswerCase{"alt+p alone", {ESC + "P"}, "0 25", -1, false},
        AnswerCase{"alt+p, then q", {ESC + "Pq"}, "0 25 113", -1, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
    KeyDecoder decoder;
    DecodedInput out;
    decoder.feed(ESC, 100, out);
    EXPECT_EQ(out.key_bytes, "");
    ASSERT_TRUE(decoder.deadline().has_value());
    EXPECT_EQ(*decoder.deadline(), 100 + KeyDecoder::ESC_DELAY_MS);
    decoder.expire(100 + KeyDecoder::ESC_DELAY_MS - 1, out);
    EXPECT_EQ(out.key_bytes, "");
    decoder.expire(100 + KeyDecoder::ESC_DELAY_MS, out);
    EXPECT_EQ(describe(out.key_bytes), "27");
    EXPECT_FALSE(decoder.deadline().has_value());
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
    KeyDecoder decoder;
    DecodedInput out;
    decoder.feed(ESC, 0, out);
    decoder.feed("[", 5, out);
    decoder.feed("5~", 10, out);
    EXPECT_EQ(describe(out.key_bytes), "0 73");
}

TEST(KeyDecoder, EscThenKeyAfterTheDelayAreTwoKeys) {
    KeyDecoder decoder;
    DecodedInput out;
    decoder.feed(ESC, 0, out);
    decoder.feed("[A", 40, out);  // the Esc was settled before these arrived
    EXPECT_EQ(describe(out.key_bytes), "27 91 65");
}

TEST(KeyDecoder, TruncatedSequenceIsDroppedWhenItsTimeRunsOut) {
    KeyDecoder decoder;
    DecodedInput out;
    decoder.feed(ESC + "[1;", 0, out);
    decoder.feed("5", KeyDecoder::SEQUENCE_TIMEOUT_MS / 2, out);
    EXPECT_EQ(out.key_bytes, "");
    decoder.feed("x", KeyDecoder::SEQUENCE_TIMEOUT_MS * 3, out);
    EXPECT_EQ(describe(out.key_bytes), "120");
}

TEST(KeyDecoder, LatinOneOnOtherLocales) {
    DecoderOptions latin1;
    latin1.utf8 = false;
    EXPECT_EQ(decode("\xe9\x85"
                     "a",
                     latin1),
              "130 97");
}

TEST(KeyDecoder, TerminfoKeyStringsAreMatchedFirst) {
    DecoderOptions options;
    options.extra_keys.push_back(KeyString{ESC + "[Xy", std::string{'\0', 83}});
    EXPECT_EQ(decode(ESC + "[Xy" + ESC + "[A", options), "0 83 0 72");
}

struct MouseCase {
    const char* name;
    std::string input;
    int horizontal;
    int vertical;
};

void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseTable : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseTable, BecomesMotionInMickeys) {
    KeyDecoder decoder;
    DecodedInput out;
    decoder.feed(GetParam().input, 0, out);
    EXPECT_EQ(out.horizontal, GetParam().horizontal) << GetParam().name;
    EXPECT_EQ(out.vertical, GetParam().vertical) << GetParam().name;
    EXPECT_EQ(out.key_bytes, "") << GetParam().name;
}

// SGR reports of `button` at column 10 of each row.
std::string urxvt_motion(int button, std::initializer_list<int> rows) {
    std::string out;
    for (int row : rows) {
        out += ESC + "[<" + std::to_string(button) + ";10;" + std::to_string(row) + "M";
    }
    return out;
}

constexpr int CELL = MICKEYS_PER_CELL;
constexpr int NOTCH = WHEEL_NOTCH_MICKEYS;

INSTANTIATE_TEST_SUITE_P(
    Reports, MouseTable,
    ::testing::Values(
        MouseCase{"first report only places the pointer", ESC + "[<35;10;5M", 0, 0},
        MouseCase{"motion down two rows", ESC + "[<35;10;5M" + ESC + "[<35;10;7M", 0, 2 * CELL},
        MouseCase{"motion up and left", ESC + "[<35;10;5M" + ESC + "[<35;8;4M", -2 * CELL, -CELL},
        MouseCase{"drag counts too", ESC + "[<35;1;1M" + ESC + "[<32;1;3M", 0, 2 * CELL},
        MouseCase{"wheel up", ESC + "[<64;10;5M", 0, -NOTCH},
        MouseCase{"wheel down twice", ESC + "[<65;10;5M" + ESC + "[<65;10;5M", 0, 2 * NOTCH},
        MouseCase{"release", ESC + "[<0;10;5m", 0, 0},
        MouseCase{"x10 form", ESC + "[M#*%" + ESC + "[MC*'", 0, 2 * CELL},
        MouseCase{"x10 wheel down", ESC + "[Ma*%", 0, NOTCH},
        MouseCase{"malformed", ESC + "[<35;10M", 0, 0},
        // urxvt, after the wheel: motion 32 + 64 + the last wheel button, no notch.
        MouseCase{"urxvt motion after wheel down, 5 rows down then 2 up",
                  urxvt_motion(97, {5, 6, 7, 8, 9, 10, 9, 8}), 0, 3 * CELL},
        MouseCase{"urxvt motion after wheel up, down and back", urxvt_motion(96, {5, 6, 5}), 0, 0},
        MouseCase{"urxvt x10 motion after wheel, 2 rows up", ESC + "[M\x81*'" + ESC + "[M\x81*%", 0,
                  -2 * CELL}));

}  // namespace
}  // namespace pc::vt
