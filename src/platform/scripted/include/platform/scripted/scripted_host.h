// The scripted host: the emulated PC driven by a script, for the tests and for qordox-make's
// preview. Key bytes and mouse motion come from the script, the clock is virtual, the printer's
// bytes and standard output are captured, files live in a private temporary directory, and
// ending the program returns control to its caller (the test, the preview).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"
#ifdef _WIN32
#include "platform/windows/atomic_files.h"
#else
#include "platform/posix/atomic_files.h"
#endif
#include "platform/printer_device.h"
#include "platform/video_memory.h"

namespace pc::scripted {

// The files of the machine the tests run on, with the rules of its host.
#ifdef _WIN32
using HostFiles = windows::AtomicFiles;
#else
using HostFiles = posix::AtomicFiles;
#endif

// How a scripted run ended.
struct RunResult {
    bool ended = false;             // the program ended itself (end_program)
    int status = 0;                 // its exit status, when it ended
    bool script_exhausted = false;  // it waited for input after the last scripted event
    bool returned = false;          // the function under test returned normally
};

// Thrown through the program to hand control back to `run`; never caught by the program.
struct ProgramEnded {
    int status;
};
struct ScriptExhausted {};

// Its own printer and files, which count each call and check it against the screen before
// it goes to the capture (or the attached printer) and to the machine's files.
class ScriptedHost final : public Host, private PrinterDevice, private Files {
  public:
    // --- Script ---
    // Each call adds one event; an event is handed over when the program next waits for input.
    void type(std::string_view bytes);
    void extended(std::uint8_t scan_code);
    void motion(int horizontal, int vertical);
    // Keys that arrive while the program sleeps (during the next delay).
    void type_during_sleep(std::string_view bytes);
    // Called at the start of each sleep, so that a test can look at what a timed box shows.
    void on_sleep(std::function<void()> observer) { sleep_observer_ = std::move(observer); }
    std::size_t events_left() const { return events_.size(); }
    // Called each time the program waits for input, before the next event is handed over
    // (for tests that check invariants at every wait).
    void set_wait_observer(std::function<void()> observer) { wait_observer_ = std::move(observer); }

    // --- Machine set-up ---
    void set_stdout_is_console(bool on_console) { stdout_is_console_ = on_console; }
    void fail_next_allocation();
    void set_printer(std::uint8_t status, std::uint8_t status_after_initialise);
    void set_printer_job_result(bool accepted) { printer_job_accepted_ = accepted; }
    // Hands printer 0 to a real device (nullptr: back to the capture). Not owned.
    void attach_printer(PrinterDevice* device) { printer_device_ = device; }
    // File faults: writes fail once `bytes` have been written in all; the commit fails.
    void fail_file_writes_after(std::size_t bytes) { file_write_budget_ = bytes; }
    void fail_file_commit() { fail_commit_ = true; }
    // Called at each housekeeping, so that a test can act as a host would there.
    void on_housekeeping(std::function<void()> observer) {
        housekeeping_observer_ = std::move(observer);
    }
    // Called at each file write with its bytes, so that a test can look at the screen
    // while a file is being written.
    void on_file_write(std::function<void(std::string_view)> observer) {
        file_write_observer_ = std::move(observer);
    }

    // Moves the virtual clock on without a wait, as work that takes that long would.
    void advance_clock(unsigned milliseconds) { now_ms_ += milliseconds; }

    // --- What the program did ---
    std::uint64_t now_ms() const { return now_ms_; }
    const std::vector<unsigned>& sleeps() const { return sleeps_; }
    int bells() const { return bells_; }
    // Frames handed over, and moments at which one could have been (housekeeping calls).
    int presents() const { return presents_; }
    int housekeepings() const { return housekeepings_; }
    // The visible page as it was last presented (blank before the first present).
    const std::array<Cell, PAGE_CELLS>& presented_page() const { return presented_page_; }
    bool presented_bright_backgrounds() const { return presented_bright_backgrounds_; }
    const Palette& presented_palette() const { return presented_palette_; }
    // The last frame's font (Frame::font): null for the code page's glyphs.
    const std::uint8_t* presented_font() const { return presented_font_; }
    // The full-width block moves of the frames presented since the last call (or the reset),
    // oldest first; `overflowed` when there were more than a log holds.
    RowMoveLog take_presented_row_moves();
    // File and printer calls made after the visible page was written to since the last present.
    int calls_with_unshown_screen() const { return calls_with_unshown_screen_; }
    const std::string& printed() const { return printed_; }
    int printer_status_calls() const { return printer_status_calls_; }
    int printer_initialise_calls() const { return printer_initialise_calls_; }
    int printer_jobs_ended() const { return printer_jobs_ended_; }
    const std::string& stdout_text() const { return stdout_text_; }
    // The private directory that is the program's current directory during `run`.
    const std::string& directory() const { return directory_; }

    // --- Host ---
    // The machine is the test's, set up by reset() and the script: nothing more to take.
    int start() override { return 0; }
    void present(const Frame& frame) override;
    void housekeeping() override;
    std::uint64_t clock_ms() override { return now_ms_; }
    void wait_for_input() override;
    void poll_input() override {}
    void sleep_ms(unsigned milliseconds) override;
    void bell() override { ++bells_; }
    bool stdout_is_console() override { return stdout_is_console_; }
    void write_stdout(std::string_view text) override { stdout_text_.append(text); }
    [[noreturn]] void end_program(int status) override;
    PrinterDevice& printer() override { return *this; }
    Files& files() override { return *this; }

    // Puts the whole machine back to power-on (no mouse driver) and empties the script:
    // printer (ready), clock, captures, observers and faults. A fresh private directory is
    // made for files.
    void reset();
    ScriptedHost() = default;
    ScriptedHost& operator=(ScriptedHost&&) = default;  // reset's fresh machine
    ~ScriptedHost() override;

  private:
    // --- PrinterDevice ---
    std::uint8_t status() override;
    std::uint8_t initialise() override;
    void write(std::string_view bytes) override;
    bool end_job() override;
    // --- Files ---
    int create(const char* name) override;
    bool write(int handle, std::string_view bytes) override;
    bool commit(int handle) override;
    void abandon(int handle) override;

    struct Event {
        std::string keys;
        int horizontal = 0;
        int vertical = 0;
    };
    void deliver_next_event();
    // Counts a file or printer call that the screen as presented does not match.
    void note_outside_call();

    std::deque<Event> events_;
    std::function<void()> wait_observer_;
    std::deque<std::string> sleep_keys_;
    bool stdout_is_console_ = true;
    std::uint8_t printer_status_ = 0x90;
    std::uint8_t printer_status_after_init_ = 0x90;
    bool printer_job_accepted_ = true;
    PrinterDevice* printer_device_ = nullptr;
    std::function<void(std::string_view)> file_write_observer_;
    std::function<void()> sleep_observer_;
    std::function<void()> housekeeping_observer_;
    std::size_t file_write_budget_ = SIZE_MAX;
    bool fail_commit_ = false;
    std::uint64_t now_ms_ = 0;
    std::vector<unsigned> sleeps_;
    int bells_ = 0;
    int presents_ = 0;
    int housekeepings_ = 0;
    std::array<Cell, PAGE_CELLS> presented_page_{};
    std::uint64_t presented_generation_ = 0;
    RowMoveLog presented_row_moves_;
    bool presented_bright_backgrounds_ = false;
    Palette presented_palette_ = VGA_PALETTE;
    const std::uint8_t* presented_font_ = nullptr;
    int calls_with_unshown_screen_ = 0;
    std::string printed_;
    int printer_status_calls_ = 0;
    int printer_initialise_calls_ = 0;
    int printer_jobs_ended_ = 0;
    std::string stdout_text_;
    std::string directory_;
    HostFiles files_;
};

ScriptedHost& scripted();

// Runs `program` inside the private directory until it returns, ends the program, or waits
// for input that the script no longer has.
RunResult run(const std::function<void()>& program);

}  // namespace pc::scripted
