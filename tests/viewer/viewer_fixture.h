// The viewer on the scripted host with the linked document image: its two windows as main
// makes them, the document prepared, and readers for what the screen shows.
#pragma once

#include <string>

#include "data/document_image.h"
#include "data/viewer_layout.h"
#include "data/viewer_state.h"
#include "platform/code_page.h"
#include "screen/window.h"
#include "support/screen_dump.h"
#include "support/system_reset.h"
#include "viewer/viewer.h"

namespace test {

class ViewerTest : public SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        start_fresh();
    }

    // Back to program start, with the windows made and the document prepared.
    void start_fresh() {
        reset_system_state();
        text_window = qordox::window_at(qordox::VIEWER_TEXT_WINDOW);
        status_window = qordox::window_at(qordox::VIEWER_STATUS_WINDOW);
        qordox::viewer_state.text_window = &text_window;
        qordox::viewer_state.status_window = &status_window;
        qordox::prepare_document();
    }

    // Runs the viewer on the script; it ends there unless the script holds an Esc.
    pc::scripted::RunResult view() {
        return pc::scripted::run([] { qordox::run_viewer(); });
    }

    // Line `k` as the viewer shows it: the text and blanks up to 80 columns.
    static std::string shown_line(int k) {
        std::string line = qordox::line_address(static_cast<std::int16_t>(k));
        line.resize(80, ' ');
        return pc::code_page_437().to_utf8(line);
    }

    // Screen rows 4 .. 3 + rows as text, one line each.
    static std::string text_rows(int rows) {
        std::string out;
        for (int row = 4; row < 4 + rows; ++row) {
            out += row_text(row) + "\n";
        }
        return out;
    }

    // What rows 4 .. 3 + page_rows must show with `top` on the first of them.
    static std::string page_from(int top) {
        std::string out;
        for (int i = 0; i < qordox::viewer_state.page_rows; ++i) {
            out += shown_line(top + i) + "\n";
        }
        return out;
    }

    qordox::Window text_window = qordox::window_at(qordox::VIEWER_TEXT_WINDOW);
    qordox::Window status_window = qordox::window_at(qordox::VIEWER_STATUS_WINDOW);
};

}  // namespace test
