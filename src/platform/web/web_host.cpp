#include "platform/web/web_host.h"

#include <string>

#include "platform/code_page.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program.h"
#include "platform/web/choice_tap.h"
#include "platform/web/dom_keys.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_text.h"

namespace pc::web {

WebHost& web_host() {
    static WebHost instance;
    return instance;
}

int WebHost::start() {
    power_on(MouseDriver::present);
    note_resumed();
    return 0;
}

void WebHost::refuse_to_run(std::string_view line) {
    page::refuse(std::string(line));
}

bool WebHost::hand_over_keys(const std::string& bytes) {
    push_key_bytes(bytes);
    input_arrived_ = input_arrived_ || !bytes.empty();
    return !bytes.empty();
}

bool WebHost::key(std::string_view name, unsigned modifiers) {
    return hand_over_keys(key_bytes(name, modifiers));
}

bool WebHost::paste(std::string_view text) {
    return hand_over_keys(paste_bytes(text));
}

bool WebHost::tap(int col, int row) {
    return hand_over_keys(choice_tap_keys(choices_, col, row));
}

bool WebHost::hand_over_motion(MouseMotion motion) {
    if (!motion.any()) {
        return false;
    }
    add_mouse_motion(motion.horizontal, motion.vertical);
    input_arrived_ = true;
    return true;
}

bool WebHost::pointer_at(int col, int row) {
    return hand_over_motion(pointer_.moved_to(col, row));
}

bool WebHost::wheel(int notches) {
    return hand_over_motion(PointerMotion::wheel(notches));
}

bool WebHost::swipe(int rows) {
    return hand_over_motion(PointerMotion::swipe(rows));
}

void WebHost::note_resumed() {
    resumed_at_ms_ = page::now_ms();
}

// The canvas redraws changed cells: the frame's row moves need no special case.
void WebHost::present(const Frame& frame) {
    page::show_frame(frame.cells.data(), frame.cursor_col, frame.cursor_row, frame.cursor_visible,
                     screen_rows_text(frame.cells, *frame.code_page), frame.bright_backgrounds,
                     *frame.palette, frame.font);
}

void WebHost::yield_if_busy() {
    if (page::now_ms() - resumed_at_ms_ >= MAX_BUSY_MS) {
        page::yield();
        note_resumed();
    }
}

void WebHost::wait_for_input() {
    while (!input_arrived_) {
        page::wait_for_input(-1);
    }
    input_arrived_ = false;
    note_resumed();
}

void WebHost::sleep_ms(unsigned milliseconds) {
    page::sleep(milliseconds);
    note_resumed();
}

void WebHost::bell() {
    page::beep();
}

void WebHost::announce(std::string_view message) {
    page::announce(message);
}

void WebHost::end_program(int status) {
    page::program_ended(status);
}

void WebHost::paint_now() {
    page::yield_for_paint();
    note_resumed();
}

void WebHost::write(std::string_view bytes) {
    if (print_job_.empty()) {
        paint_now();
    }
    print_job_.append(bytes);
}

bool WebHost::end_job() {
    // The job's bytes are in the page the program prints in: the selected one.
    page::print(print_job_text(print_job_, selected_code_page()));
    print_job_.clear();
    return true;
}

int WebHost::create(const char* name) {
    const int handle = next_handle_++;
    files_[handle] = File{name, {}};
    return handle;
}

bool WebHost::write(int handle, std::string_view bytes) {
    const auto it = files_.find(handle);
    if (it == files_.end()) {
        return false;
    }
    it->second.bytes.append(bytes);
    return true;
}

bool WebHost::commit(int handle) {
    const auto it = files_.find(handle);
    if (it == files_.end()) {
        return false;
    }
    paint_now();
    page::download(it->second.name.c_str(), it->second.bytes);
    files_.erase(it);
    return true;
}

}  // namespace pc::web
