// The whole system on the scripted host, driven by arbitrary key bytes and mouse motion.
//
// The first byte sets up the machine (mouse driver, printer state, file faults). The rest is
// read two bytes at a time: an operation and its value (keys, extended keys, keys from a table
// of the ones the system reacts to, mouse motion, keys typed during a timed wait), or a
// segment marker that starts a new run:
//   - the whole program, from main to its end;
//   - the viewer alone, entered from a drawn menu screen: afterwards every save-under slot must
//     be free and the screen must be the menu screen again, cell for cell;
//   - the export alone, likewise.
// At every wait for input, top_line must lie within its bounds.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/built_in_screens.h"
#include "data/document_image.h"
#include "data/packed_screen.h"
#include "data/viewer_layout.h"
#include "data/viewer_state.h"
#include "input/mouse.h"
#include "platform/console.h"
#include "platform/mouse_driver.h"
#include "platform/printer.h"
#include "platform/startup.h"
#include "platform/video_memory.h"
#include "screen/save_slots.h"
#include "screen/window.h"
#include "shell/menu.h"
#include "support/system_reset.h"
#include "viewer/ascii_export.h"
#include "viewer/viewer.h"

namespace {

using pc::scripted::ScriptedHost;

enum class Segment { program, viewer, export_file };

struct Script {
    Segment segment = Segment::program;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> steps;
};

// Keys the system reacts to somewhere, so that short inputs reach deep states.
constexpr std::uint8_t USEFUL_KEYS[][2] = {
    {27, 0},  {13, 0},  {0, 80},  {0, 72}, {0, 81}, {0, 73}, {0, 71}, {0, 79}, {0, 59},  {0, 60},
    {' ', 0}, {'a', 0}, {'A', 0}, {24, 0}, {8, 0},  {0, 83}, {0, 75}, {0, 77}, {'t', 0}, {'e', 0},
};

void feed(ScriptedHost& machine, std::uint8_t op, std::uint8_t value) {
    switch (op % 6) {
        case 0:
            machine.type(std::string(1, static_cast<char>(value)));
            break;
        case 1:
            machine.extended(value);
            break;
        case 2: {
            const auto& key = USEFUL_KEYS[value % std::size(USEFUL_KEYS)];
            if (key[0] == 0) {
                machine.extended(key[1]);
            } else {
                machine.type(std::string(1, static_cast<char>(key[0])));
            }
            break;
        }
        case 3:
            machine.motion(0, static_cast<std::int8_t>(value));
            break;
        case 4:
            machine.motion(static_cast<std::int8_t>(value), 0);
            break;
        default:
            machine.type_during_sleep(std::string(1, static_cast<char>(value)));
    }
}

std::vector<pc::Cell> visible_cells() {
    const auto page = pc::visible_page();
    return std::vector<pc::Cell>(page.begin(), page.end());
}

bool all_slots_free() {
    for (const auto& slot : qordox::save_slots) {
        if (slot.in_use != 0) {
            return false;
        }
    }
    return true;
}

void check_top_line() {
    const auto& state = qordox::viewer_state;
    if (state.line_count == 0) {
        return;  // before the document is prepared
    }
    const int highest =
        state.last_line - state.page_rows + 1 > 0 ? state.last_line - state.page_rows + 1 : 0;
    if (state.top_line < 0 || state.top_line > highest) {
        std::abort();
    }
}

void set_up_machine(ScriptedHost& machine, std::uint8_t config) {
    pc::install_mouse_driver(static_cast<pc::MouseDriver>(config % 4));
    if (config & 0x04) {
        machine.set_printer(pc::PRINTER_OUT_OF_PAPER | pc::PRINTER_SELECTED, 0x90);
    }
    if (config & 0x08) {
        machine.set_printer_job_result(false);
    }
    if (config & 0x10) {
        machine.fail_file_writes_after(config * 13u);
    }
    machine.set_wait_observer(check_top_line);
}

// main's set-up, then the menu screen drawn, as the menu would leave it before Enter.
void enter_menu_screen() {
    pc::hide_cursor();
    qordox::announce_mouse_detection();
    qordox::viewer_state.text_window = qordox::create_window(qordox::VIEWER_TEXT_WINDOW);
    qordox::viewer_state.status_window = qordox::create_window(qordox::VIEWER_STATUS_WINDOW);
    qordox::prepare_document();
    pc::set_text_window(1, 1, 80, 25);
    pc::set_text_background(0);
    pc::clear_window();
    qordox::unpack_screen(qordox::menu_screen(), qordox::screen_target,
                          qordox::menu_screen_length());
    qordox::highlight_menu_item(0, 1);
}

void run_segment(const Script& script, std::uint8_t config) {
    test::reset_system_state();
    ScriptedHost& machine = pc::scripted::scripted();
    set_up_machine(machine, config);
    for (const auto& [op, value] : script.steps) {
        feed(machine, op, value);
    }
    if (script.segment == Segment::program) {
        pc::scripted::run([] { pc::end_program(qordox::main()); });
        return;
    }
    std::vector<pc::Cell> menu;
    const auto result = pc::scripted::run([&] {
        enter_menu_screen();
        menu = visible_cells();
        if (script.segment == Segment::viewer) {
            qordox::run_viewer();
        } else {
            qordox::export_ascii();
        }
    });
    if (result.returned && (!all_slots_free() || visible_cells() != menu)) {
        std::abort();
    }
}

void release_program_windows() {
    qordox::Window::release(qordox::viewer_state.text_window);
    qordox::Window::release(qordox::viewer_state.status_window);
    qordox::viewer_state.text_window = qordox::viewer_state.status_window = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t config = bytes[0];
    std::vector<Script> scripts(1);
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        const std::uint8_t op = bytes[i];
        if (op >= 0xFD) {  // a segment marker: the next run
            scripts.push_back(Script{static_cast<Segment>(op - 0xFD), {}});
            continue;
        }
        scripts.back().steps.emplace_back(op, bytes[i + 1]);
    }
    for (const Script& script : scripts) {
        run_segment(script, config);
        release_program_windows();
    }
    return 0;
}
