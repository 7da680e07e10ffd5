#include "platform/scripted/scripted_host.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/heap_faults.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program.h"
#include "platform/video_memory.h"

namespace pc::scripted {

namespace {

// A new directory of this user's own under the temporary directory; "" when none can be made.
std::string make_private_directory() {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
#ifdef _WIN32
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto path = temp / ("qordox-test-" + std::to_string(seed()));
        std::error_code error;
        if (std::filesystem::create_directory(path, error)) {
            return path.string();
        }
    }
    return {};
#else
    std::string pattern = (temp / "qordox-test-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
#endif
}

}  // namespace

ScriptedHost& scripted() {
    static ScriptedHost instance;
    return instance;
}

void ScriptedHost::type(std::string_view bytes) {
    events_.push_back(Event{std::string(bytes)});
}

void ScriptedHost::extended(std::uint8_t scan_code) {
    events_.push_back(Event{std::string{'\0', static_cast<char>(scan_code)}});
}

void ScriptedHost::motion(int horizontal, int vertical) {
    events_.push_back(Event{{}, horizontal, vertical});
}

void ScriptedHost::type_during_sleep(std::string_view bytes) {
    sleep_keys_.emplace_back(bytes);
}

void ScriptedHost::deliver_next_event() {
    if (wait_observer_) {
        wait_observer_();
    }
    if (events_.empty()) {
        throw ScriptExhausted{};
    }
    const Event event = events_.front();
    events_.pop_front();
    push_key_bytes(event.keys);
    if (event.horizontal != 0 || event.vertical != 0) {
        add_mouse_motion(event.horizontal, event.vertical);
    }
}

void ScriptedHost::present(const Frame& frame) {
    ++presents_;
    std::copy(frame.cells.begin(), frame.cells.end(), presented_page_.begin());
    presented_bright_backgrounds_ = frame.bright_backgrounds;
    presented_palette_ = *frame.palette;
    presented_font_ = frame.font;
    presented_generation_ = visible_page_generation();
    if (frame.row_moves == nullptr) {
        return;
    }
    RowMoveLog& log = presented_row_moves_;
    log.overflowed = log.overflowed || frame.row_moves->overflowed;
    for (int i = 0; i < frame.row_moves->count; ++i) {
        if (log.count == RowMoveLog::CAPACITY) {
            log.overflowed = true;
            break;
        }
        log.moves[log.count++] = frame.row_moves->moves[i];
    }
}

RowMoveLog ScriptedHost::take_presented_row_moves() {
    return std::exchange(presented_row_moves_, RowMoveLog{});
}

void ScriptedHost::housekeeping() {
    ++housekeepings_;
    if (housekeeping_observer_) {
        housekeeping_observer_();
    }
}

void ScriptedHost::note_outside_call() {
    // Any write since the present counts, even one that put back what was shown.
    if (visible_page_generation() != presented_generation_) {
        ++calls_with_unshown_screen_;
    }
}

void ScriptedHost::wait_for_input() {
    deliver_next_event();
}

void ScriptedHost::sleep_ms(unsigned milliseconds) {
    if (sleep_observer_) {
        sleep_observer_();
    }
    now_ms_ += milliseconds;
    sleeps_.push_back(milliseconds);
    while (!sleep_keys_.empty()) {
        push_key_bytes(sleep_keys_.front());
        sleep_keys_.pop_front();
    }
}

void ScriptedHost::end_program(int status) {
    throw ProgramEnded{status};
}

void ScriptedHost::fail_next_allocation() {
    set_next_heap_allocation_fails(true);
}

void ScriptedHost::set_printer(std::uint8_t status, std::uint8_t status_after_initialise) {
    printer_status_ = status;
    printer_status_after_init_ = status_after_initialise;
}

std::uint8_t ScriptedHost::status() {
    note_outside_call();
    ++printer_status_calls_;
    return printer_device_ != nullptr ? printer_device_->status() : printer_status_;
}

std::uint8_t ScriptedHost::initialise() {
    note_outside_call();
    ++printer_initialise_calls_;
    return printer_device_ != nullptr ? printer_device_->initialise() : printer_status_after_init_;
}

void ScriptedHost::write(std::string_view bytes) {
    note_outside_call();
    printed_.append(bytes);
    if (printer_device_ != nullptr) {
        printer_device_->write(bytes);
    }
}

bool ScriptedHost::end_job() {
    note_outside_call();
    ++printer_jobs_ended_;
    return printer_device_ != nullptr ? printer_device_->end_job() : printer_job_accepted_;
}

int ScriptedHost::create(const char* name) {
    note_outside_call();
    return files_.create(name);
}

bool ScriptedHost::write(int handle, std::string_view bytes) {
    note_outside_call();
    if (file_write_observer_) {
        file_write_observer_(bytes);
    }
    if (bytes.size() > file_write_budget_) {
        files_.write(handle, bytes.substr(0, file_write_budget_));
        file_write_budget_ = 0;
        return false;
    }
    if (file_write_budget_ != SIZE_MAX) {
        file_write_budget_ -= bytes.size();
    }
    return files_.write(handle, bytes);
}

bool ScriptedHost::commit(int handle) {
    note_outside_call();
    if (fail_commit_) {
        files_.abandon(handle);
        return false;
    }
    return files_.commit(handle);
}

void ScriptedHost::abandon(int handle) {
    note_outside_call();
    files_.abandon(handle);
}

void ScriptedHost::reset() {
    files_.abandon_all();
    if (!directory_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    *this = ScriptedHost{};
    directory_ = make_private_directory();
    use_host(*this);
    set_next_heap_allocation_fails(false);
    power_on(MouseDriver::none);
}

ScriptedHost::~ScriptedHost() {
    files_.abandon_all();
    if (!directory_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
}

RunResult run(const std::function<void()>& program) {
    ScriptedHost& machine = scripted();
    use_host(machine);
    if (machine.directory().empty()) {
        machine.reset();
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(machine.directory());
    RunResult result;
    try {
        program();
        result.returned = true;
    } catch (const ProgramEnded& ended) {
        result.ended = true;
        result.status = ended.status;
    } catch (const ScriptExhausted&) {
        result.script_exhausted = true;
    }
    std::filesystem::current_path(previous);
    return result;
}

}  // namespace pc::scripted
