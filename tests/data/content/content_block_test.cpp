// The program reads its content only through the block: the built-in one, or one given at run
// time with use_content_block, which then runs through the program's own code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contentblock/content_block_writer.h"
#include "data/built_in_screens.h"
#include "data/content/block_bytes.h"
#include "data/content_block.h"
#include "data/document_image.h"
#include "data/viewer_state.h"
#include "platform/console.h"
#include "platform/scan_codes.h"
#include "platform/startup.h"
#include "platform/video_memory.h"
#include "screen/window.h"
#include "shell/exit_screen.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"

namespace qordox {
namespace {

class GivenBlock : public test::SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        block_ = contentblock::full_block(test::small_block());
    }
    void TearDown() override {
        use_content_block(nullptr, 0);
        Window::release(viewer_state.text_window);
        Window::release(viewer_state.status_window);
        viewer_state.text_window = viewer_state.status_window = nullptr;
    }
    test::Bytes block_;
};

TEST_F(GivenBlock, TheBuiltInBlockHolds) {
    EXPECT_EQ(content_damage(), nullptr);
}

TEST_F(GivenBlock, EveryEntryIsReadFromTheGivenBlock) {
    use_content_block(block_.data(), block_.size());
    EXPECT_EQ(content_damage(), nullptr);
    prepare_document();
    EXPECT_EQ(viewer_state.line_count, 3);
    EXPECT_EQ(viewer_state.page_rows, 3);
    EXPECT_STREQ(line_address(2), "third");
    EXPECT_EQ(menu_screen(), block_.data() + 196);
    EXPECT_EQ(menu_screen_length(), 8);
    EXPECT_EQ(exit_screen(), block_.data() + 204);
    EXPECT_EQ(exit_screen_length(), 7);
    EXPECT_STREQ(thanks_line(), "|14Bye|12!");
    EXPECT_TRUE(menu_screen_bright_backgrounds());
    EXPECT_FALSE(exit_screen_bright_backgrounds());
}

// A version-1 block has no records: both screens blink, as they always did.
TEST_F(GivenBlock, AVersion1BlockIsReadWithBlinkingScreens) {
    block_ = contentblock::full_block(test::small_block(CONTENT_FORMAT_VERSION_1));
    use_content_block(block_.data(), block_.size());
    EXPECT_EQ(content_damage(), nullptr);
    EXPECT_FALSE(content_has_entry(ContentEntry::menu_record));
    EXPECT_EQ(menu_screen(), block_.data() + 172);
    EXPECT_EQ(exit_screen_length(), 7);
    EXPECT_STREQ(thanks_line(), "|14Bye|12!");
    EXPECT_FALSE(menu_screen_bright_backgrounds());
    EXPECT_FALSE(exit_screen_bright_backgrounds());
}

TEST_F(GivenBlock, NullGoesBackToTheBuiltInBlock) {
    const PackedScreen built_in_menu = menu_screen();
    prepare_document();
    const std::int16_t built_in_lines = viewer_state.line_count;
    use_content_block(block_.data(), block_.size());
    use_content_block(nullptr, 0);
    prepare_document();
    EXPECT_EQ(viewer_state.line_count, built_in_lines);
    EXPECT_EQ(menu_screen(), built_in_menu);
    EXPECT_EQ(content_block(), built_in_content);
}

TEST_F(GivenBlock, ADamagedGivenBlockIsReported) {
    block_[60] ^= 1;
    use_content_block(block_.data(), block_.size());
    EXPECT_STREQ(content_damage(), "checksum mismatch");
    use_content_block(block_.data(), 100);
    EXPECT_STREQ(content_damage(), "used length 446 out of range");
}

TEST_F(GivenBlock, TheWholeProgramRunsOnIt) {
    use_content_block(block_.data(), block_.size());
    machine().type("\x1b");  // the menu
    const auto at_exit_screen = pc::scripted::run([] { pc::end_program(qordox::main()); });
    EXPECT_TRUE(at_exit_screen.script_exhausted);
    EXPECT_EQ(test::row_text(1, 1, 5), "    E");
    EXPECT_EQ(test::row_attrs(1, 1, 5), test::attrs_of(0x1E, 5));
    TearDown();
    test::reset_system_state();
    use_content_block(block_.data(), block_.size());
    machine().type("\x1b");
    machine().type(" ");  // the exit screen
    const auto ended = pc::scripted::run([] { pc::end_program(qordox::main()); });
    EXPECT_EQ(ended.status, 0);
    EXPECT_EQ(test::row_text(1, 1, 6), "Bye!  ");
    EXPECT_EQ(test::row_attrs(1, 1, 4), test::attrs_of(0x0E, 3) + "0C");
}

// What each wait of a whole run showed: the background mode the host was given with the frame,
// and the first row's attributes.
struct Wait {
    bool bright_backgrounds;
    std::string attrs;
    pc::Palette palette;
    const std::uint8_t* font;
    friend bool operator==(const Wait&, const Wait&) = default;
};

std::vector<Wait> waits_of_a_run(const test::Bytes& block) {
    test::reset_system_state();
    use_content_block(block.data(), block.size());
    std::vector<Wait> waits;
    pc::scripted::ScriptedHost& host = pc::scripted::scripted();
    host.set_wait_observer([&waits, &host] {
        waits.push_back({host.presented_bright_backgrounds(), test::row_attrs(1, 1, 6),
                         host.presented_palette(), host.presented_font()});
    });
    // The viewer and back, the export and back, the exit screen, the farewell.
    host.type("\r");
    host.type("\x1b");
    host.extended(pc::scan::DOWN);
    host.type("\r");
    host.type(" ");
    host.type("\x1b");
    host.type(" ");
    const auto ended = pc::scripted::run([] { pc::end_program(qordox::main()); });
    EXPECT_TRUE(ended.ended);
    waits.push_back({host.presented_bright_backgrounds(), test::row_attrs(1, 1, 6),
                     host.presented_palette(), host.presented_font()});
    host.set_wait_observer(nullptr);
    Window::release(viewer_state.text_window);
    Window::release(viewer_state.status_window);
    viewer_state.text_window = viewer_state.status_window = nullptr;
    return waits;
}

std::vector<bool> modes_of(const std::vector<Wait>& waits) {
    std::vector<bool> modes;
    for (const Wait& wait : waits) {
        modes.push_back(wait.bright_backgrounds);
    }
    return modes;
}

struct ScreenModes {
    const char* name;
    bool menu;
    bool exit;
};

class BackgroundMode : public GivenBlock, public ::testing::WithParamInterface<ScreenModes> {};

// The menu's mode holds while the menu and its export box are shown, the exit screen's while it
// is; the viewer and the farewell blink as ever. The switch changes no attribute in memory.
TEST_P(BackgroundMode, EachScreenSetsItsOwnWhileShownAndPutsItBack) {
    contentblock::BlockEntries entries = test::small_entries();
    entries.menu_record.bright_backgrounds = GetParam().menu;
    entries.exit_record.bright_backgrounds = GetParam().exit;
    const std::vector<Wait> waits =
        waits_of_a_run(contentblock::full_block(contentblock::build_content_block(entries).block));
    const bool menu = GetParam().menu;
    // menu, viewer, menu, menu (Down), export box, menu, exit screen, farewell
    EXPECT_EQ(modes_of(waits),
              (std::vector<bool>{menu, false, menu, menu, menu, menu, GetParam().exit, false}));
    const std::vector<Wait> blinking = waits_of_a_run(block_);
    ASSERT_EQ(waits.size(), blinking.size());
    for (std::size_t i = 0; i < waits.size(); ++i) {
        EXPECT_EQ(waits[i].attrs, blinking[i].attrs) << "wait " << i;
    }
    EXPECT_FALSE(pc::bright_backgrounds());
}

const ScreenModes SCREEN_MODES[] = {
    {"bright_menu", true, false},
    {"bright_exit_screen", false, true},
    {"both_bright", true, true},
};

INSTANTIATE_TEST_SUITE_P(Screens, BackgroundMode, ::testing::ValuesIn(SCREEN_MODES),
                         [](const auto& info) { return std::string(info.param.name); });

// A version-3 block's palettes: the menu's holds while the menu and its export box are
// shown (the palette is screen-wide, as the blink switch is), the exit screen's while it is;
// the viewer and the farewell show the VGA's. No attribute in memory changes.
TEST_F(GivenBlock, EachScreenShowsItsOwnPaletteWhileShownAndPutsTheVgasBack) {
    contentblock::BlockEntries entries = test::small_entries(CONTENT_FORMAT_VERSION);
    pc::Palette exit_palette = pc::VGA_PALETTE;
    exit_palette[0] = pc::Rgb{0x10, 0x20, 0x30};
    entries.exit_palette = exit_palette;
    const test::Bytes block = contentblock::full_block(
        contentblock::build_content_block(entries, CONTENT_FORMAT_VERSION).block);
    use_content_block(block.data(), block.size());
    EXPECT_EQ(menu_screen_palette(), test::small_palette());
    EXPECT_EQ(exit_screen_palette(), exit_palette);
    const std::vector<Wait> waits = waits_of_a_run(block);
    const pc::Palette menu = test::small_palette();
    const pc::Palette& vga = pc::VGA_PALETTE;
    std::vector<pc::Palette> palettes;
    for (const Wait& wait : waits) {
        palettes.push_back(wait.palette);
    }
    // menu, viewer, menu, menu (Down), export box, menu, exit screen, farewell
    EXPECT_EQ(palettes,
              (std::vector<pc::Palette>{menu, vga, menu, menu, menu, menu, exit_palette, vga}));
    const std::vector<Wait> vga_run = waits_of_a_run(block_);
    ASSERT_EQ(waits.size(), vga_run.size());
    for (std::size_t i = 0; i < waits.size(); ++i) {
        EXPECT_EQ(waits[i].attrs, vga_run[i].attrs) << "wait " << i;
        EXPECT_EQ(vga_run[i].palette, vga) << "wait " << i;
    }
    EXPECT_EQ(pc::screen_palette(), vga);
}

// A version-3 block's fonts, likewise: the menu's while the menu and its export box are
// shown, the exit screen's while it is; the viewer and the farewell show the code page's.
TEST_F(GivenBlock, EachScreenShowsItsOwnFontWhileShownAndPutsTheCodePagesBack) {
    contentblock::BlockEntries entries = test::small_entries(CONTENT_FORMAT_VERSION);
    entries.menu_font = test::solid_a_font();
    entries.exit_font = test::Bytes(SCREEN_FONT_SIZE, 0x18);
    const test::Bytes block = contentblock::full_block(
        contentblock::build_content_block(entries, CONTENT_FORMAT_VERSION).block);
    use_content_block(block.data(), block.size());
    const std::uint8_t* menu = menu_screen_font();
    const std::uint8_t* exit = exit_screen_font();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(test::Bytes(menu, menu + SCREEN_FONT_SIZE), entries.menu_font);
    EXPECT_EQ(test::Bytes(exit, exit + SCREEN_FONT_SIZE), entries.exit_font);
    std::vector<const std::uint8_t*> fonts;
    for (const Wait& wait : waits_of_a_run(block)) {
        fonts.push_back(wait.font);
    }
    // menu, viewer, menu, menu (Down), export box, menu, exit screen, farewell
    EXPECT_EQ(fonts, (std::vector<const std::uint8_t*>{menu, nullptr, menu, menu, menu, menu, exit,
                                                       nullptr}));
    EXPECT_EQ(pc::screen_font(), nullptr);
}

// Blocks before version 3 give both screens the VGA's colours and the code page's glyphs.
TEST_F(GivenBlock, OlderBlocksShowTheVgasPalette) {
    for (const std::uint32_t version : {CONTENT_FORMAT_VERSION_1, CONTENT_FORMAT_VERSION_2}) {
        const test::Bytes block = contentblock::full_block(test::small_block(version));
        use_content_block(block.data(), block.size());
        EXPECT_EQ(content_damage(), nullptr);
        EXPECT_EQ(menu_screen_palette(), pc::VGA_PALETTE) << version;
        EXPECT_EQ(exit_screen_palette(), pc::VGA_PALETTE) << version;
        EXPECT_EQ(menu_screen_font(), nullptr) << version;
        EXPECT_EQ(exit_screen_font(), nullptr) << version;
    }
}

}  // namespace
}  // namespace qordox
