// The real qordox reads the block its file holds: a copy with a new block written into its
// section runs the new content; a copy with a damaged block refuses to start, with one line on
// standard error and status 1, before it looks for a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "contentblock/content_block_writer.h"
#include "data/content/block_bytes.h"
#include "data/content_block_format.h"
#include "data/content_check.h"
#include "e2e/content/program_copy.h"
#include "e2e/pty_harness.h"

namespace test::e2e {
namespace {

using test::Bytes;

TEST(BlockInProgram, TheBlockIsASectionOfItsOwnHoldingASoundBlock) {
    const ProgramCopy copy;
    ASSERT_TRUE(copy.section().ok()) << copy.section().error;  // with its bytes in the file
    EXPECT_EQ(copy.section().size, qordox::CONTENT_CAPACITY);
    const Bytes block = copy.block();
    EXPECT_TRUE(qordox::check_content_block(block.data(), block.size()).ok());
}

class NewBlock : public ::testing::TestWithParam<std::uint32_t> {};

// In either format the program reads.
TEST_P(NewBlock, WrittenIntoTheFileIsWhatRuns) {
    ProgramCopy copy;
    ASSERT_TRUE(copy.section().ok()) << copy.section().error;
    copy.write_block(test::small_block(GetParam()));
    LaunchOptions options;
    options.program = copy.path();
    PtySession run(options);
    ASSERT_TRUE(run.wait_for_text("Menu")) << run.screen().screen_text();
    EXPECT_EQ(run.screen().row_text(1, 1, 5), "Menu ");
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_for_text("    E")) << run.screen().screen_text();
    run.type(" ");
    ASSERT_TRUE(run.wait_exit());
    EXPECT_EQ(run.exit_status().describe(), "exit 0");
    EXPECT_EQ(run.screen().row_text(1, 1, 5), "Bye! ");
}

INSTANTIATE_TEST_SUITE_P(Versions, NewBlock,
                         ::testing::Values(qordox::CONTENT_FORMAT_VERSION_1,
                                           qordox::CONTENT_FORMAT_VERSION_2,
                                           qordox::CONTENT_FORMAT_VERSION),
                         [](const auto& info) { return "version_" + std::to_string(info.param); });

struct ColourCase {
    const char* name;
    const char* term;
    const char* colorterm;
};

// The copy run in a terminal of TERM `term` and COLORTERM `colorterm`.
LaunchOptions in_terminal(const ProgramCopy& copy, const char* term, const char* colorterm) {
    LaunchOptions options;
    options.program = copy.path();
    options.term = term;
    options.colorterm = colorterm;
    return options;
}

class BrightMenu : public ::testing::TestWithParam<ColourCase> {};

// A menu whose record asks for bright backgrounds: its white on blue cells with bit 7 show white
// on light blue, steady, in each colour mode; the same cells of the exit screen, whose record
// does not, blink as ever.
TEST_P(BrightMenu, ShowsLightBackgroundsNotBlink) {
    contentblock::BlockEntries entries = test::small_entries();
    entries.menu = {15, 17, 27, 'M', 'e', 'n', 'u', 24, 0};  // white on blue, bit 7
    entries.exit = {15, 17, 27, 'E', 'x', 'i', 't', 24, 0};
    entries.menu_record.bright_backgrounds = true;
    ProgramCopy copy;
    ASSERT_TRUE(copy.section().ok()) << copy.section().error;
    copy.write_block(contentblock::build_content_block(entries).block);
    PtySession run(in_terminal(copy, GetParam().term, GetParam().colorterm));
    ASSERT_TRUE(run.wait_for_text("Menu")) << run.screen().screen_text();
    run.settle();
    EXPECT_EQ(run.screen().row_attrs(1, 1, 4, true), "9F9F9F9F");
    EXPECT_EQ(run.screen().row_blink(1, 1, 4), "....");
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_for_text("Exit")) << run.screen().screen_text();
    run.settle();
    EXPECT_EQ(run.screen().row_attrs(1, 1, 4), "9F9F9F9F");  // blue, blinking
    EXPECT_EQ(run.screen().row_blink(1, 1, 4), "****");
}

INSTANTIATE_TEST_SUITE_P(Terminals, BrightMenu,
                         ::testing::Values(ColourCase{"indexed256", "xterm-256color", ""},
                                           ColourCase{"truecolor", "xterm-256color", "truecolor"},
                                           ColourCase{"ansi16", "xterm", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PaletteCase {
    const char* name;
    const char* term;
    const char* colorterm;
    // How the menu's yellow on blue shows in the menu's own palette (small_palette: colour 14
    // pale green A2F3B6, colour 1 orange D06000): the exact colours, their nearest xterm
    // indices, or their nearest of the 16 (light grey on brown).
    test::e2e::Colour menu_fg, menu_bg;
};

class PaletteMenu : public ::testing::TestWithParam<PaletteCase> {};

// A menu with its own palette shows in it; the exit screen, which has none, in the VGA's.
TEST_P(PaletteMenu, ShowsItsOwnColoursAndTheExitScreenTheVgas) {
    contentblock::BlockEntries entries = test::small_entries(qordox::CONTENT_FORMAT_VERSION);
    entries.menu = {14, 17, 'M', 'e', 'n', 'u', 24, 0};  // yellow on blue
    entries.exit = {14, 17, 'E', 'x', 'i', 't', 24, 0};
    ProgramCopy copy;
    ASSERT_TRUE(copy.section().ok()) << copy.section().error;
    copy.write_block(
        contentblock::build_content_block(entries, qordox::CONTENT_FORMAT_VERSION).block);
    PtySession run(in_terminal(copy, GetParam().term, GetParam().colorterm));
    ASSERT_TRUE(run.wait_for_text("Menu")) << run.screen().screen_text();
    run.settle();
    const auto same = [](const test::e2e::Colour& a, const test::e2e::Colour& b) {
        return a.kind == b.kind && a.index == b.index && a.red == b.red && a.green == b.green &&
               a.blue == b.blue;
    };
    const TerminalCell menu = run.screen().cell(1, 1);
    EXPECT_TRUE(same(menu.fg, GetParam().menu_fg)) << menu.fg.index << " " << int(menu.fg.red);
    EXPECT_TRUE(same(menu.bg, GetParam().menu_bg)) << menu.bg.index << " " << int(menu.bg.red);
    run.press(Key::escape);
    ASSERT_TRUE(run.wait_for_text("Exit")) << run.screen().screen_text();
    run.settle();
    EXPECT_EQ(run.screen().row_attrs(1, 1, 4), "1E1E1E1E");
}

using Kind = test::e2e::Colour::Kind;
constexpr test::e2e::Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {Kind::rgb, 0, r, g, b};
}
constexpr test::e2e::Colour indexed(int index) {
    return {Kind::indexed, index, 0, 0, 0};
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, PaletteMenu,
    ::testing::Values(PaletteCase{"truecolor", "xterm-256color", "truecolor", rgb(0xA2, 0xF3, 0xB6),
                                  rgb(0xD0, 0x60, 0x00)},
                      PaletteCase{"indexed256", "xterm-256color", "", indexed(157), indexed(166)},
                      PaletteCase{"ansi16", "xterm", "", indexed(7), indexed(3)}),
    [](const auto& info) { return std::string(info.param.name); });

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    std::string reason;
};

const Damage DAMAGES[] = {
    {"a_flipped_byte", [](Bytes& b) { b[1000] ^= 0x20; }, "checksum mismatch"},
    {"the_block_cut_in_half",
     [](Bytes& b) {
         const std::uint32_t used = test::get_u32(b, qordox::CONTENT_USED_LENGTH_AT);
         std::fill(b.begin() + used / 2, b.end(), 0);
     },
     "checksum mismatch"},
    {"the_block_cut_short_and_its_header_made_to_agree",
     [](Bytes& b) {
         // Cut inside the document, whatever its length.
         b.resize(test::get_u32(b, test::entry_offset_at(0)) +
                  test::get_u32(b, test::entry_length_at(0)) / 2);
         test::reseal(b);
     },
     "document outside the block"},
    {"no_block_at_all", [](Bytes& b) { std::fill(b.begin(), b.end(), 0); }, "bad magic"},
    {"a_later_format", [](Bytes& b) { test::put_u32(b, qordox::CONTENT_VERSION_AT, 5); },
     "format version 5, expected 1 to 4"},
};

// Each damage, on the real qordox and on the program built with the scripted host.
class DamagedProgram : public ::testing::TestWithParam<std::tuple<std::string, Damage>> {};

TEST_P(DamagedProgram, RefusesToStartWithOneLineAndStatus1) {
    const auto& [program, damage] = GetParam();
    ProgramCopy copy(program);
    ASSERT_TRUE(copy.section().ok()) << copy.section().error;
    Bytes block = copy.block();
    damage.apply(block);
    copy.write_block(block);
    const DetachedRun run = run_without_terminal(copy.path());
    EXPECT_EQ(run.status.describe(), "exit 1");
    EXPECT_EQ(run.stderr_text,
              "qordox: content damaged (" + damage.reason + "); make it again with qordox-make\n");
    EXPECT_EQ(run.stdout_text, "");
}

// A reader made from qordox tells of its damage under its own name.
TEST(DamagedReader, SpeaksUnderItsOwnName) {
    ProgramCopy copy(qordox_binary(), "myreader");
    ASSERT_TRUE(copy.section().ok()) << copy.section().error;
    const Damage& damage = DAMAGES[0];
    Bytes block = copy.block();
    damage.apply(block);
    copy.write_block(block);
    const DetachedRun run = run_without_terminal(copy.path());
    EXPECT_EQ(run.stderr_text, "myreader: content damaged (" + damage.reason +
                                   "); make it again with qordox-make\n");
}

const std::string PROGRAMS[] = {qordox_binary(), QX_SCRIPTED_PROGRAM};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedProgram,
                         ::testing::Combine(::testing::ValuesIn(PROGRAMS),
                                            ::testing::ValuesIn(DAMAGES)),
                         [](const auto& info) {
                             const bool scripted = std::get<0>(info.param) == QX_SCRIPTED_PROGRAM;
                             return std::string(scripted ? "scripted_" : "terminal_") +
                                    std::get<1>(info.param).name;
                         });

TEST(BlockInProgram, TheScriptedProgramRunsOnItsSoundBlock) {
    const ProgramCopy copy(QX_SCRIPTED_PROGRAM);
    const DetachedRun run = run_without_terminal(copy.path());
    EXPECT_EQ(run.status.describe(), "exit 0");
    EXPECT_EQ(run.stderr_text, "");
}

}  // namespace
}  // namespace test::e2e
