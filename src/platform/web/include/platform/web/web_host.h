// The host that runs the PC in a web page: frames drawn on the page's canvas, input handed
// over by the page's event handlers (web_exports.cpp), waits that suspend the program
// (Asyncify) so that the browser goes on, ASCII.DOX as a download and printing through the
// browser's print dialog.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/presenting.h"
#include "platform/web/pointer_motion.h"

namespace pc::web {

// Its own printer (the print dialog) and files (downloads), for they work with the page as
// the host does.
class WebHost final : public Host, private PrinterDevice, private Files {
  public:
    // Powers the PC on with a mouse driver present; the page is ready already.
    int start() override;
    // Shows the line in place of the program.
    void refuse_to_run(std::string_view line) override;

    // --- From the page's event handlers; true when input was handed to the PC ---
    bool key(std::string_view name, unsigned modifiers);
    bool paste(std::string_view text);
    bool pointer_at(int col, int row);
    void pointer_left() { pointer_.left(); }
    bool wheel(int notches);
    bool swipe(int rows);
    // A tap on cell (col, row): the keys that choose the choice there, if one is.
    bool tap(int col, int row);

    // --- Host ---
    void present(const Frame& frame) override;
    // A loop that works without waiting (the export, printing) lets the page paint and take
    // events now and then, so that its box shows and Ctrl-X reaches it.
    void housekeeping() override { yield_if_busy(); }
    void wait_for_input() override;
    // Input comes from the page's event handlers, which run while the program yields: a
    // program that has worked for a while yields here, so that Ctrl-X reaches a print job.
    void poll_input() override { yield_if_busy(); }
    void sleep_ms(unsigned milliseconds) override;
    void bell() override;
    void announce(std::string_view message) override;
    void choices_offered(const ScreenChoices& choices) override { choices_ = choices; }
    bool stdout_is_console() override { return true; }
    void write_stdout(std::string_view) override {}
    [[noreturn]] void end_program(int status) override;
    PrinterDevice& printer() override { return *this; }
    Files& files() override { return *this; }

  private:
    // --- PrinterDevice ---
    std::uint8_t status() override { return PRINTER_READY; }
    std::uint8_t initialise() override { return PRINTER_READY; }
    void write(std::string_view bytes) override;
    bool end_job() override;
    // --- Files ---
    int create(const char* name) override;
    bool write(int handle, std::string_view bytes) override;
    bool commit(int handle) override;
    void abandon(int handle) override { files_.erase(handle); }

    // Not busy, selected: the print dialog takes every job.
    static constexpr std::uint8_t PRINTER_READY = 0x90;
    // The longest the program runs without letting the page paint and deliver events: one
    // frame interval.
    static constexpr double MAX_BUSY_MS = PRESENT_INTERVAL_MS;

    bool hand_over_keys(const std::string& bytes);
    bool hand_over_motion(MouseMotion motion);
    // Lets the page paint and take events when the program has worked MAX_BUSY_MS without.
    void yield_if_busy();
    // Before work that a person waits for (a file saved, a job printed): the box that tells of
    // it, presented before the call, is painted first.
    void paint_now();
    void note_resumed();

    bool input_arrived_ = false;
    PointerMotion pointer_;
    ScreenChoices choices_;
    double resumed_at_ms_ = 0;
    std::string print_job_;
    struct File {
        std::string name;
        std::string bytes;
    };
    std::map<int, File> files_;
    int next_handle_ = 0;
};

WebHost& web_host();

}  // namespace pc::web
