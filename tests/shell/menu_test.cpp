#include "shell/menu.h"
#include "platform/scan_codes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/mouse_driver.h"
#include "support/screen_dump.h"
#include "viewer/viewer_fixture.h"

namespace qordox {
namespace {

using namespace test::screen_readers;

// The attributes of an item row, columns 27-54.
std::string item_attrs(bool selected) {
    return selected ? attrs_of(0x01, 3) + attrs_of(0x1F, 22) + attrs_of(0x01, 3)
                    : attrs_of(0x00, 3) + attrs_of(0x0C, 22) + attrs_of(0x00, 3);
}

class MenuTest : public test::ViewerTest {
  protected:
    pc::scripted::RunResult menu() {
        return pc::scripted::run([this] { result = run_menu(); });
    }
    // Which item shows the highlight (both rows checked whole); -1 when neither or both.
    int highlighted_item() {
        const std::string row17 = row_attrs(17, 27, 54);
        const std::string row18 = row_attrs(18, 27, 54);
        if (row17 == item_attrs(true) && row18 == item_attrs(false)) {
            return 0;
        }
        if (row17 == item_attrs(false) && row18 == item_attrs(true)) {
            return 1;
        }
        return -1;
    }
    // The screen as the menu first shows it.
    std::string first_menu_screen() {
        start_fresh();
        menu();
        std::string screen = whole_screen();
        start_fresh();
        return screen;
    }
    KeyCode result = -1;
};

// The menu over the shell fixture's picture (fixtures/menu.ans).
TEST_F(MenuTest, FirstShowsThePictureWithTheFirstItemHighlighted) {
    EXPECT_TRUE(menu().script_exhausted);
    EXPECT_EQ(row_text(12, 29, 47), "T E S T   S H E L L");
    EXPECT_EQ(row_text(14, 12, 65), "Shall the viewer show the fixture, or shall the export");
    EXPECT_EQ(row_text(15, 12, 63), "write it to a file in the directory of the test run?");
    EXPECT_EQ(row_text(17, 27, 54), "░▒▓  Show the fixture    ▓▒░");
    EXPECT_EQ(row_text(18, 27, 54), "░▒▓  Export the fixture  ▓▒░");
    EXPECT_EQ(row_attrs(17, 27, 54), item_attrs(true));
    EXPECT_EQ(row_attrs(18, 27, 54), item_attrs(false));
    EXPECT_EQ(row_text(20, 26, 56), "─═ Esc leaves the shell test ═─");
    EXPECT_EQ(row_attrs(20, 26, 27) + row_attrs(20, 55, 56), attrs_of(0x09, 4));
    EXPECT_EQ(row_attrs(20, 28, 54), attrs_of(0x0F, 27));
    for (int row : {11, 13, 16, 19}) {
        EXPECT_EQ(row_text(row), std::string(80, ' ')) << "row " << row;
    }
    for (int row : {1, 2, 3, 4, 5, 21, 22, 23, 24, 25}) {  // the picture does not reach them
        EXPECT_EQ(row_text(row) + row_attrs(row), std::string(80, ' ') + attrs_of(0x07, 80))
            << "row " << row;
    }
}

TEST_F(MenuTest, UpAndDownBothToggleTheSelection) {
    struct Case {
        std::vector<std::uint8_t> keys;
        int item;
    };
    const Case cases[] = {
        {{pc::scan::UP}, 1},
        {{pc::scan::DOWN}, 1},
        {{pc::scan::UP, pc::scan::UP}, 0},
        {{pc::scan::DOWN, pc::scan::DOWN}, 0},
        {{pc::scan::DOWN, pc::scan::UP, pc::scan::DOWN}, 1},
    };
    for (const Case& c : cases) {
        start_fresh();
        for (std::uint8_t key : c.keys) {
            machine().extended(key);
        }
        menu();
        EXPECT_EQ(highlighted_item(), c.item) << c.keys.size() << " keys";
    }
}

TEST_F(MenuTest, OtherKeysAndMouseMotionChangeNothing) {
    const std::string first = first_menu_screen();
    pc::install_mouse_driver(pc::MouseDriver::present);
    viewer_state.mouse_present = 1;
    machine().type("a1 Qp\t");
    machine().extended(pc::scan::F1);    // F1
    machine().extended(pc::scan::LEFT);  // Left
    machine().extended(pc::scan::PGDN);  // PgDn
    machine().type("\xAC\xB4");          // characters 172 and 180 are no arrows here
    machine().motion(0, 9);
    EXPECT_TRUE(menu().script_exhausted);
    EXPECT_EQ(whole_screen(), first);
}

TEST_F(MenuTest, EscLeavesTheMenuWithItsCode) {
    machine().type("\x1b");
    EXPECT_TRUE(menu().returned);
    EXPECT_EQ(result, KEY_ESC);
}

TEST_F(MenuTest, AfterTheViewerTheMenuIsIntactAndTheNextDownMovesTheHighlight) {
    const std::string first = first_menu_screen();
    machine().extended(pc::scan::DOWN);
    menu();
    const std::string second_selected = whole_screen();

    for (bool then_down : {false, true}) {
        start_fresh();
        machine().type("\r");
        machine().extended(pc::scan::PGDN);
        machine().extended(pc::scan::DOWN);
        machine().type("\x1b");
        if (then_down) {
            machine().extended(pc::scan::DOWN);
        }
        EXPECT_TRUE(menu().script_exhausted);
        EXPECT_EQ(viewer_state.top_line, 23) << "the viewer ran";
        EXPECT_EQ(whole_screen(), then_down ? second_selected : first);
    }
}

TEST_F(MenuTest, AfterTheExportTheSecondItemKeepsItsHighlightOverAnIntactMenu) {
    machine().extended(pc::scan::DOWN);
    menu();
    const std::string second_selected = whole_screen();

    start_fresh();
    machine().extended(pc::scan::DOWN);
    machine().type("\r");
    machine().type("x");  // the export's "press any key"
    EXPECT_TRUE(menu().script_exhausted);
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(machine().directory()) / "ASCII.DOX"));
    EXPECT_EQ(whole_screen(), second_selected);
}

}  // namespace
}  // namespace qordox
