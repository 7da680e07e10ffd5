// Search tests on the scripted host: the viewer's windows as main makes them, the linked
// document prepared, and the search run on a script of keys.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/viewer_state.h"
#include "platform/scan_codes.h"
#include "viewer/search.h"
#include "viewer/viewer_fixture.h"

namespace test {

class SearchTest : public ViewerTest {
  protected:
    // A run stopped inside the dialog leaves it open; release it as the program would.
    void TearDown() override {
        qordox::Window::release(qordox::viewer_state.search_window);
        qordox::viewer_state.search_window = nullptr;
    }
    // Scripts the dialog: the text and Enter in the field, then the keys of the case choice.
    void enter_search(const std::string& text, const std::string& choice = "\r") {
        machine().type(text + "\r");
        machine().type(choice);
    }
    // Runs search_mode from `top` until it returns or the script runs out.
    pc::scripted::RunResult search_from(int top) {
        qordox::viewer_state.top_line = static_cast<std::int16_t>(top);
        return pc::scripted::run([] { qordox::search_mode(); });
    }
    // Attributes of text_window row `row` (screen row 3 + row), `count` columns from 1.
    static std::string text_row_attrs(int row, int count = 80) {
        return row_attrs(3 + row, 1, count);
    }

    static constexpr std::uint8_t PLAIN = 0x1E;   // yellow on blue
    static constexpr std::uint8_t MARKED = 0x4E;  // yellow on red

    // The attributes of a whole text_window row with the runs (first column, count) marked.
    static std::string marked_row(const std::vector<std::pair<int, int>>& runs) {
        std::string out;
        int col = 1;
        for (const auto& [first, count] : runs) {
            out += attrs_of(PLAIN, first - col) + attrs_of(MARKED, count);
            col = first + count;
        }
        return out + attrs_of(PLAIN, 81 - col);
    }
};

}  // namespace test
