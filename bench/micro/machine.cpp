#include "micro/machine.h"

#include <algorithm>
#include <cstring>

#include "data/document_image.h"
#include "data/viewer_layout.h"
#include "data/viewer_state.h"
#include "screen/window.h"
#include "support/system_reset.h"
#include "viewer/viewer.h"

namespace bench {
namespace {

qordox::Window text_window = qordox::window_at(qordox::VIEWER_TEXT_WINDOW);
qordox::Window status_window = qordox::window_at(qordox::VIEWER_STATUS_WINDOW);

}  // namespace

void start_machine() {
    test::reset_system_state();
    text_window = qordox::window_at(qordox::VIEWER_TEXT_WINDOW);
    status_window = qordox::window_at(qordox::VIEWER_STATUS_WINDOW);
    qordox::viewer_state.text_window = &text_window;
    qordox::viewer_state.status_window = &status_window;
    qordox::prepare_document();
}

void draw_viewer(std::int16_t top) {
    qordox::viewer_state.top_line = top;
    status_window.show(false);
    status_window.put_markup(qordox::STATUS_BAR_TEXT, 1, 1);
    qordox::draw_page(top);
    qordox::show_percent(read_percent());
}

double read_percent() {
    const auto& state = qordox::viewer_state;
    const double last_on_screen = state.top_line + state.page_rows - 1;
    return last_on_screen * 100.0f / static_cast<double>(state.last_line);
}

Snapshot take_snapshot() {
    Snapshot snapshot;
    const auto page = pc::visible_page();
    std::copy(page.begin(), page.end(), snapshot.cells.begin());
    snapshot.moves = pc::take_row_moves();
    return snapshot;
}

std::size_t document_text_bytes() {
    std::size_t bytes = 0;
    for (std::int16_t i = 0; i < qordox::viewer_state.line_count; ++i) {
        bytes += std::strlen(qordox::line_address(i));
    }
    return bytes;
}

}  // namespace bench
