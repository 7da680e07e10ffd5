// The host that runs the PC in a real terminal: input from /dev/tty through the key decoder,
// output through the frame writer, waits that cost no CPU (poll() on the terminal and on the
// signal pipe), and the terminal restored on every way out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/host.h"
#include "platform/posix/atomic_files.h"
#include "platform/posix/program_name.h"
#include "platform/terminal/printer_port.h"
#include "platform/terminal/tty.h"
#include "platform/vt/frame_writer.h"
#include "platform/vt/key_decoder.h"
#include "platform/vt/output_buffer.h"

namespace pc::terminal {

class TerminalHost final : public Host {
  public:
    // Sets up the terminal and powers the PC on. 0 when it is ready; otherwise a one-line error
    // has been written to standard error and the result is the exit status to end with.
    int start() override;
    const char* program_name() override { return posix::program_name(); }

    void present(const Frame& frame) override;
    // Resizes or repaints as signals asked.
    void housekeeping() override { take_signal_requests(); }
    void wait_for_input() override;
    void poll_input() override;
    void sleep_ms(unsigned milliseconds) override;
    void bell() override;
    bool stdout_is_console() override { return stdout_is_console_; }
    void write_stdout(std::string_view text) override;
    [[noreturn]] void end_program(int status) override;
    PrinterDevice& printer() override { return *printer_; }
    Files& files() override { return files_; }

  private:
    // One wait for input or a signal's request, until `until_ms` (monotonic; none: for ever).
    // Hands what came to the PC; true when keys or mouse motion were handed over.
    bool pump(std::optional<std::uint64_t> until_ms);
    // Terminal bytes that came at `now` into PC input, typed characters in the selected page.
    void decode(std::string_view bytes, std::uint64_t now, vt::DecodedInput& input);
    bool hand_over(const vt::DecodedInput& input);
    // Asks the terminal for its cursor's shape (DECRQSS), to give it back on leaving.
    void ask_cursor_shape();
    // From now on the cursor's shape may change: the shape the terminal told gives it back.
    void take_cursor_shape(std::optional<int> shape);
    // While the program waits for a key, a shown cursor has the PC's shape, where it can be
    // given back.
    void give_cursor_pc_shape();
    // Resizes or repaints as signals asked, and has the screen presented again if so.
    void take_signal_requests();
    [[noreturn]] void hang_up();

    Tty tty_;
    std::unique_ptr<vt::FrameWriter> writer_;
    std::unique_ptr<vt::OutputBuffer> frame_;
    std::unique_ptr<vt::KeyDecoder> decoder_;
    posix::AtomicFiles files_;
    std::unique_ptr<PrinterDevice> printer_ = make_printer();
    bool stdout_is_console_ = true;
    bool mouse_ = false;
};

TerminalHost& terminal_host();

}  // namespace pc::terminal
