// The terminal host at work: keys as the PC's key bytes, the mouse, colours in each terminal
// mode, scrolling, resizing, the bell and cursor, and standard output redirected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "e2e/pty_harness.h"

namespace test::e2e {
namespace {

// Screen rows come padded with spaces to the full width, so text is compared only after the blanks
// at its end are cut. Blanks inside stay.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// The probe's key log (row 2) ends with `bytes`.
bool key_log_ends_with(const PtySession& run, const std::string& bytes) {
    // The padding goes first, or no suffix would match. The size check below keeps the subtraction
    // from wrapping round when the log is still shorter than `bytes`.
    const std::string log = trimmed(run.screen().row_text(2));
    return log.size() >= bytes.size() &&
           log.compare(log.size() - bytes.size(), bytes.size(), bytes) == 0;
}

// Gives each test a probe process of its own, so key logs, counters and modes do not carry over
// from one test to the next.
class ProbeTest : public ::testing::Test {
  protected:
    void start(LaunchOptions options = probe_options()) {
        run_ = std::make_unique<PtySession>(std::move(options));
        // Nothing may be sent before the probe has drawn its title. A failure here is fatal, and
        // gtest then skips the test's body.
        ASSERT_TRUE(run_->wait_for_text("qordox terminal probe")) << run_->screen().screen_text();
    }
    void SetUp() override { start(); }
    // Sends input, then waits until the key log ends with `expected`.
    void expect_keys(const std::string& input, const std::string& expected) {
        run_->send(input);
        // Input and redrawing run in another process, so the screen is polled. Only the end of the
        // log is compared, which lets one test send several inputs in a row.
        EXPECT_TRUE(run_->wait_until([&] { return key_log_ends_with(*run_, expected); }, 3000))
            << "input " << testing::PrintToString(input) << " gave " << run_->screen().row_text(2);
    }
    std::unique_ptr<PtySession> run_;
};

// Keys without a character give two bytes, 0 and a scan code. F1 to F10 count on from 59, so F5 is
// 63 and F10 is 68, while F11 starts again at 133. The space that opens each expected text keeps "
// 9" from matching the end of " 79".
TEST_F(ProbeTest, KeysArriveAsPcKeyBytes) {
    struct Case {
        Key key;
        const char* bytes;
    };
    const Case cases[] = {
        {Key::up, " 0 72"},      {Key::down, " 0 80"},      {Key::left, " 0 75"},
        {Key::right, " 0 77"},   {Key::home, " 0 71"},      {Key::end, " 0 79"},
        {Key::page_up, " 0 73"}, {Key::page_down, " 0 81"}, {Key::insert, " 0 82"},
        {Key::del, " 0 83"},     {Key::f1, " 0 59"},        {Key::f5, " 0 63"},
        {Key::f10, " 0 68"},     {Key::f11, " 0 133"},      {Key::f12, " 0 134"},
        {Key::enter, " 13"},     {Key::tab, " 9"},          {Key::backspace, " 8"},
    };
    for (const Case& c : cases) {
        run_->press(c.key);
        EXPECT_TRUE(run_->wait_until([&] { return key_log_ends_with(*run_, c.bytes); }, 3000))
            << c.bytes << " gave " << run_->screen().row_text(2);
    }
}

TEST_F(ProbeTest, TmuxAndOtherTerminalsVariants) {
    // The first two are other forms of Home and End. The third is Down with a modifier, 5 for
    // Ctrl, and must still give Down's plain code, 80.
    expect_keys("\x1b[1~", " 0 71");
    expect_keys("\x1b[4~", " 0 79");
    expect_keys("\x1b[1;5B", " 0 80");
}

TEST_F(ProbeTest, LoneEscAndCtrlKeys) {
    // Esc also begins the sequences of other keys. Sent apart from the z, it must come out as its
    // own key, 27 and then 122, not as Alt+Z.
    run_->press(Key::escape);
    expect_keys("z", " 27 122");
    expect_keys("\x03", " 3");  // Ctrl+C is a key, not a signal
    EXPECT_TRUE(run_->running());
}

// As terminals send Alt with a key: ESC and the key in one write.
TEST_F(ProbeTest, AltKeysArriveAsThePcsAltCodes) {
    expect_keys("\x1bx", " 0 45");
    // The literal is in two parts because a hex escape takes in every hex digit that follows: in
    // one part, the 1 would belong to the escape.
    expect_keys(
        "\x1b"
        "1",
        " 0 120");
    // Enter after ESC in the same write gets no Alt code: both keys arrive, 27 and 13.
    expect_keys("\x1b\r", " 27 13");
}

TEST_F(ProbeTest, TypedCharactersBecomeCodePage437) {
    run_->type("\xc3\xa9");  // e acute
    EXPECT_TRUE(run_->wait_until([&] { return key_log_ends_with(*run_, " 130"); }, 3000));
    run_->type(
        "\xe2\x82\xac"
        "z");  // the euro sign has no code: dropped
    // With 122 straight after 130, the euro sign has left neither a code nor a substitute between
    // them.
    EXPECT_TRUE(run_->wait_until([&] { return key_log_ends_with(*run_, " 130 122"); }, 3000))
        << run_->screen().row_text(2);
}

TEST_F(ProbeTest, KeysTypedDuringAWaitAreKept) {
    // There is no wait between the two sends, so the z may arrive while the probe is still busy
    // with the d. Both codes, 100 and 122, must be logged in order.
    run_->type("d");
    run_->type("z");
    EXPECT_TRUE(run_->wait_until([&] { return key_log_ends_with(*run_, " 100 122"); }, 3000))
        << run_->screen().row_text(2);
}

TEST_F(ProbeTest, MouseMotionAndWheelFeedTheMotionCounters) {
    EXPECT_EQ(trimmed(run_->screen().row_text(2)), "mouse present");
    run_->type("m");
    ASSERT_TRUE(run_->wait_for_text("up 0 down 0"));
    // The two moves give one count together: the first has no earlier row to compare with, and the
    // second, from row 5 to row 9, counts once and not four times.
    run_->mouse_move(10, 5);
    run_->mouse_move(10, 9);
    ASSERT_TRUE(run_->wait_for_text("up 0 down 1")) << run_->screen().row_text(1);
    run_->mouse_move(30, 9);  // sideways only
    // One notch up. The next wait covers the sideways move as well, since a count from it would
    // make the totals differ from 1 and 1.
    run_->wheel(-1);
    ASSERT_TRUE(run_->wait_for_text("up 1 down 1")) << run_->screen().row_text(1);
    run_->type("q");
    ASSERT_TRUE(run_->wait_exit());
    EXPECT_TRUE(run_->modes().restored()) << run_->modes().describe();
}

TEST_F(ProbeTest, ScrollIsSentAsATerminalScroll) {
    const std::string row5 = run_->screen().row_text(5);
    run_->settle();
    // The mark comes after the output has settled, so that the search below sees only what the
    // scroll itself sent.
    run_->mark_output();
    run_->type("s");
    ASSERT_TRUE(run_->wait_for_text("scrolled 1"));
    run_->settle();
    EXPECT_EQ(run_->screen().row_text(4), row5);
    EXPECT_EQ(run_->screen().row_attrs(25, 1, 2), "2E2E");
    // A full repaint would leave the same picture, so the bytes are checked too: rows 3 to 25
    // become the scrolling region, then move up by one line.
    EXPECT_NE(run_->output_since_mark().find("\x1b[3;25r\x1b[S"), std::string::npos);
}

TEST_F(ProbeTest, BellAndCursor) {
    run_->type("b");
    EXPECT_TRUE(run_->wait_until([&] { return run_->screen().bells() == 1; }));
    EXPECT_FALSE(run_->screen().cursor().visible);
    run_->type("c");
    // The cursor's shape may follow the frame that shows it in a later write.
    run_->wait_until(
        [&] { return run_->screen().cursor().visible && run_->screen().cursor().underline; });
    // The result of the wait is not used. These checks report which part is wrong: visibility,
    // place or shape.
    ASSERT_TRUE(run_->screen().cursor().visible);
    EXPECT_EQ(run_->screen().cursor().col, 10);
    EXPECT_EQ(run_->screen().cursor().row, 23);
    EXPECT_TRUE(run_->screen().cursor().underline);
}

TEST_F(ProbeTest, ResizeShowsWhatFitsWithANoticeAndRepaintsWhenLargeAgain) {
    run_->resize(60, 20);
    ASSERT_TRUE(run_->wait_for_text("needs a terminal of at least 80x25"))
        << run_->screen().screen_text();
    EXPECT_EQ(trimmed(run_->screen().row_text(1)), "qordox terminal probe");
    run_->resize(100, 30);
    ASSERT_TRUE(run_->wait_until([&] {
        return run_->screen().screen_text().find("needs a terminal") == std::string::npos;
    }));
    // The notice can vanish before the whole repaint has arrived, so the screen must settle before
    // its cells are compared.
    run_->settle();
    EXPECT_EQ(run_->screen().row_text(1, 1, 21), "qordox terminal probe");
    // Two cells each of colours 0 and 1 on black, the start of the first colour row.
    EXPECT_EQ(run_->screen().row_attrs(12, 1, 4), "00000101");
}

TEST_F(ProbeTest, PictureOfTheScreen) {
    run_->settle();
    const std::string path = run_->save_picture(run_->directory() + "/card");
    ASSERT_FALSE(path.empty());
    // The sizes only rule out files that are empty or nearly so; what the picture shows is not
    // compared.
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    EXPECT_GT(std::filesystem::file_size(run_->directory() + "/card.ans"), 2000u);
}

// Two cells for each foreground, two hex digits a cell, with the background in the high digit:
// foreground 14 on background 1 is 14 | 16, or 1E, and adds "1E1E". The 16 foregrounds fill 32
// cells.
std::string expected_colour_row(int bg) {
    std::string attrs;
    for (int fg = 0; fg < 16; ++fg) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", fg | bg << 4);
        attrs += std::string(hex) + hex;
    }
    return attrs;
}

struct ColourCase {
    const char* name;
    const char* term;
    const char* colorterm;
};

// gtest calls this to name the parameter in its messages; without it, it would print the struct's
// raw bytes.
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class ColourModes : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourModes, EveryColourAndBlinkAsThePcShowsThem) {
    LaunchOptions options = probe_options();
    options.term = GetParam().term;
    options.colorterm = GetParam().colorterm;
    PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("qordox terminal probe"));
    run.settle();
    // Eight backgrounds only, as the attribute's top bit stands for blinking. All terminal modes
    // must give the same PC attributes.
    for (int bg = 0; bg < 8; ++bg) {
        EXPECT_EQ(run.screen().row_attrs(12 + bg, 1, 32), expected_colour_row(bg)) << bg;
        EXPECT_EQ(run.screen().row_blink(12 + bg, 41, 72), std::string(32, '*'));
    }
}

// Tests are named by `name`, since two cases share a `term` and a dash is not allowed in a test
// name.
INSTANTIATE_TEST_SUITE_P(Terminals, ColourModes,
                         ::testing::Values(ColourCase{"indexed256", "xterm-256color", ""},
                                           ColourCase{"truecolor", "xterm-256color", "truecolor"},
                                           ColourCase{"ansi16", "xterm", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalHost, NoMouseOnATerminalThatCannotReportIt) {
    LaunchOptions options = probe_options();
    options.term = "linux";
    PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("mouse none")) << run.screen().screen_text();
    EXPECT_EQ(run.screen().mouse_mode(), 0);
    run.type("q");
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.screen().row_text(1, 1, 22), "Goodbye from the probe");
}

TEST(TerminalHost, AsciiStandInsOnANonUtf8Locale) {
    LaunchOptions options = probe_options();
    options.locale = "C";
    PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("qordox terminal probe"));
    run.settle();
    // In UTF-8 every byte of a character beyond ASCII is 0x80 or more, so one such byte would show
    // up here.
    for (unsigned char b : run.output()) {
        ASSERT_LT(b, 0x80);
    }
    // Eleven line-drawing codes, 208 to 218, become plus signs, and the five blocks, 219 to 223,
    // become hash signs.
    EXPECT_EQ(run.screen().row_text(9, 17, 32), "+++++++++++#####");  // codes 208-223
}

TEST(TerminalHost, RedirectedStandardStreams) {
    // The process number in the name keeps test processes that run at the same time out of each
    // other's file.
    const std::string out =
        (std::filesystem::temp_directory_path() / ("qordox-e2e-out-" + std::to_string(getpid())))
            .string();
    LaunchOptions options = probe_options();
    options.stdout_file = out;
    // With input from the null device and output in a file, the title and the logged key (111 is
    // the o) show that the probe reaches the terminal by another way.
    options.stdin_null = true;
    PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("qordox terminal probe"));
    run.type("o");
    ASSERT_TRUE(run.wait_until([&] { return key_log_ends_with(run, " 111"); }));
    run.type("q");
    ASSERT_TRUE(run.wait_exit());
    // Read only after the exit, when everything the probe had buffered for its output has been
    // written.
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "hello from the probe\n");
    EXPECT_EQ(run.screen().screen_text().find("hello"), std::string::npos);
    std::filesystem::remove(out);
}

}  // namespace
}  // namespace test::e2e
