#include "platform/terminal/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/code_page.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/program_name.h"
#include "platform/posix/signals_blocked.h"
#include "platform/posix/stdout_failure.h"
#include "platform/presenting.h"
#include "platform/program.h"
#include "platform/terminal/session.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal_caps.h"

namespace pc::terminal {
namespace {

// The longest wait at start for the terminal to tell its cursor shape.
constexpr std::uint64_t CURSOR_QUERY_MS = 200;

std::uint64_t now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000 +
           static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
}

int poll_timeout(std::optional<std::uint64_t> until_ms, std::uint64_t now) {
    if (!until_ms) {
        return -1;
    }
    return *until_ms > now ? static_cast<int>(*until_ms - now) : 0;
}

std::optional<std::uint64_t> earlier(std::optional<std::uint64_t> a,
                                     std::optional<std::uint64_t> b) {
    if (!a) {
        return b;
    }
    if (!b) {
        return a;
    }
    return *a < *b ? a : b;
}

void leave_at_exit() {
    session::leave();
}

// The signals that end or stop the program, held back while the terminal is being set up, so
// that none can arrive after the modes change and before the handlers that restore them are in
// place; a signal that came meanwhile is handled as soon as the set-up is done.
constexpr int HELD_BACK_DURING_SET_UP[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGTSTP, SIGWINCH};

}  // namespace

TerminalHost& terminal_host() {
    static TerminalHost instance;
    return instance;
}

int TerminalHost::start() {
    const posix::SignalsBlocked held_back(HELD_BACK_DURING_SET_UP);
    std::string error;
    if (!tty_.open(error)) {
        std::fprintf(stderr, "%s: %s\n", posix::program_name(), error.c_str());
        return 1;
    }
    TerminalCaps caps = read_terminal_caps(tty_.type());
    caps.writer.small_terminal_notice = small_terminal_notice(posix::program_name());
    writer_ = std::make_unique<vt::FrameWriter>(caps.writer);
    frame_ = std::make_unique<vt::OutputBuffer>(vt::FrameWriter::MAX_FRAME_BYTES);
    decoder_ = std::make_unique<vt::KeyDecoder>(vt::DecoderOptions{caps.utf8, caps.key_strings});
    mouse_ = caps.mouse;
    stdout_is_console_ = tty_.is_same_terminal(STDOUT_FILENO);

    session::Setup setup;
    setup.fd = tty_.fd();
    setup.original = tty_.original_modes();
    setup.program = tty_.program_modes();
    setup.mouse = caps.mouse;
    setup.keypad_on = caps.keypad_on;
    setup.keypad_off = caps.keypad_off;
    setup.alt_screen = caps.alt_screen;
    setup.enter_alt_screen = caps.enter_alt_screen;
    setup.leave_alt_screen = caps.leave_alt_screen;
    setup.colours = caps.writer.colours;
    setup.charset = caps.writer.charset;
    session::prepare(setup);
    signals::install();
    std::atexit(leave_at_exit);
    session::enter();
    writer_->resize(tty_.size());

    power_on(caps.mouse ? MouseDriver::present : MouseDriver::none);
    if (caps.asks_cursor_shape) {
        ask_cursor_shape();
    }
    return 0;
}

// The shape comes before the answer to the device attributes, which every terminal gives, or
// not at all; a terminal that answers neither costs CURSOR_QUERY_MS once. An answer that comes
// later still counts (pump).
void TerminalHost::ask_cursor_shape() {
    if (!tty_.write_all("\x1bP$q q\x1b\\\x1b[c")) {
        hang_up();
    }
    const std::uint64_t until = now_ms() + CURSOR_QUERY_MS;
    vt::DecodedInput input;
    for (std::uint64_t now = now_ms(); !input.device_attributes && now < until; now = now_ms()) {
        pollfd fd{tty_.fd(), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(until - now)) <= 0) {
            continue;
        }
        char buffer[256];
        const long n = tty_.read_some(buffer, sizeof buffer);
        if (n <= 0) {
            hang_up();
        }
        decode(std::string_view(buffer, static_cast<std::size_t>(n)), now_ms(), input);
    }
    hand_over(input);
}

void TerminalHost::take_cursor_shape(std::optional<int> shape) {
    if (shape) {
        const std::string reset = cursor_shape_sequence(*shape);
        writer_->enable_cursor_style(reset);
        session::set_cursor_style_reset(reset);
    }
}

void TerminalHost::take_signal_requests() {
    bool changed = false;
    if (signals::take_resize()) {
        writer_->resize(tty_.size());
        changed = true;
    }
    if (signals::take_repaint()) {  // back from a stop, which gave the user's shape back
        writer_->repaint_all();
        writer_->cursor_shape_given_back();
        changed = true;
    }
    if (changed) {
        invalidate();
    }
}

void TerminalHost::present(const Frame& frame) {
    frame_->clear();
    writer_->encode(frame, *frame_);
    session::note_cursor_style(writer_->pc_cursor_shape());
    if (!tty_.write_all(frame_->view())) {
        hang_up();
    }
}

// Typed characters are read in the page the PC has selected when they come, as DOS read them:
// the system selects its reader's page at its start, after the decoder was made.
void TerminalHost::decode(std::string_view bytes, std::uint64_t now, vt::DecodedInput& input) {
    decoder_->set_code_page(selected_code_page());
    decoder_->feed(bytes, now, input);
}

bool TerminalHost::hand_over(const vt::DecodedInput& input) {
    take_cursor_shape(input.cursor_shape);
    push_key_bytes(input.key_bytes);
    const bool motion = mouse_ && (input.horizontal != 0 || input.vertical != 0);
    if (motion) {
        add_mouse_motion(input.horizontal, input.vertical);
    }
    return !input.key_bytes.empty() || motion;
}

bool TerminalHost::pump(std::optional<std::uint64_t> until_ms) {
    take_signal_requests();
    std::uint64_t now = now_ms();
    vt::DecodedInput input;
    decoder_->expire(now, input);
    if (hand_over(input)) {
        return true;
    }
    pollfd fds[2] = {{tty_.fd(), POLLIN, 0}, {signals::wake_fd(), POLLIN, 0}};
    const int ready = poll(fds, 2, poll_timeout(earlier(until_ms, decoder_->deadline()), now));
    if (ready < 0) {
        if (errno == EINTR || errno == EAGAIN) {
            return false;
        }
        hang_up();
    }
    if (fds[0].revents != 0) {
        char buffer[4096];
        const long n = tty_.read_some(buffer, sizeof buffer);
        if (n <= 0) {
            hang_up();  // end of file or an error: the terminal is gone
        }
        now = now_ms();
        decode(std::string_view(buffer, static_cast<std::size_t>(n)), now, input);
    } else {
        decoder_->expire(now_ms(), input);
    }
    return hand_over(input);
}

// Blocks until input comes: a waiting program costs no CPU, and motion or a key ends the wait
// at once.
void TerminalHost::wait_for_input() {
    give_cursor_pc_shape();
    while (!pump(std::nullopt)) {
    }
}

void TerminalHost::give_cursor_pc_shape() {
    frame_->clear();
    writer_->shape_cursor_for_input(*frame_);
    session::note_cursor_style(writer_->pc_cursor_shape());
    if (!frame_->view().empty() && !tty_.write_all(frame_->view())) {
        hang_up();
    }
}

void TerminalHost::poll_input() {
    pump(now_ms());
}

void TerminalHost::sleep_ms(unsigned milliseconds) {
    const std::uint64_t until = now_ms() + milliseconds;
    while (now_ms() < until) {
        pump(until);
    }
}

void TerminalHost::bell() {
    if (!tty_.write_all("\a")) {
        hang_up();
    }
}

// Standard output that cannot be written (a closed pipe, a full disk) ends the program with one
// line, as any tool's would.
void TerminalHost::write_stdout(std::string_view text) {
    if (posix::write_fully(STDOUT_FILENO, text)) {
        return;
    }
    const int error = errno;
    session::leave();
    files_.abandon_all();
    std::exit(posix::tell_stdout_failed(error));
}

void TerminalHost::end_program(int status) {
    session::leave();
    files_.abandon_all();
    std::exit(status);
}

void TerminalHost::hang_up() {
    session::leave();
    files_.abandon_all();
    signal(SIGHUP, SIG_DFL);
    raise(SIGHUP);
    _exit(128 + SIGHUP);
}

}  // namespace pc::terminal
