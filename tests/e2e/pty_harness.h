// The end-to-end harness: runs a program (the real qordox by default) in a pseudo-terminal of
// its own, shows its output in a VirtualTerminal (libvterm), and types keys and moves the mouse
// as xterm would. Needs no terminal of its own: CI has none.
//
//   e2e::PtySession run;                        // ./qordox, 80x25, TERM=xterm-256color
//   ASSERT_TRUE(run.wait_for_text("Mouse"));    // waits on the screen, never a fixed sleep
//   run.press(e2e::Key::down);                  // keys in xterm's encoding
//   run.settle();                               // until the output has stopped
//   EXPECT_EQ(run.screen().row_text(2), "...");
//   EXPECT_EQ(run.screen().row_attrs(2), test_attrs);   // PC attributes as hex
//   run.press(e2e::Key::escape);
//   ASSERT_TRUE(run.wait_exit());
//   EXPECT_EQ(run.exit_status().code, 0);
//   EXPECT_TRUE(run.modes().restored());        // termios, mouse off, cursor on, normal screen
//   run.save_picture("/tmp/menu");              // menu.ans, and menu.png through ansilove
//
// - The environment is built from scratch: it does not depend on the one the tests run in.
//   TERM, the locale (C.UTF-8) and COLORTERM (unset) are options; sanitizer settings pass.
// - The program runs in a private directory (removed afterwards) unless `cwd` is given.
// - After a lone Esc the next input waits until the program has read the Esc and ESC_GAP_MS
//   more, so that it can tell the Esc key from the start of a key sequence, as with a person
//   typing.
// - Every wait has a timeout and returns false when it runs out; a test asserts on that.
// - The destructor kills a program still running.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/virtual_terminal.h"

namespace test::e2e {

// The reader a test runs in place of `built`: the program QX_E2E_READER names when it is set
// (the same reader built for another machine, run under its emulator), else `built`.
std::string program_under_test(const std::string& built);
// Where the build put the programs: the real qordox (or QX_E2E_READER), and the terminal host's
// own test program (a test card, a key log and one command per key: tests/e2e/probe_program.cpp).
std::string qordox_binary();
std::string probe_binary();

struct LaunchOptions {
    std::string program = qordox_binary();
    std::vector<std::string> args;
    int cols = 80;
    int rows = 25;
    std::string term = "xterm-256color";
    std::string locale = "C.UTF-8";
    std::string colorterm;                                 // empty: unset
    std::vector<std::pair<std::string, std::string>> env;  // more variables, or overrides
    std::string cwd;                                       // empty: a fresh private directory
    std::string stdout_file;          // not empty: standard output goes to this file
    bool stdout_closed_pipe = false;  // standard output a pipe that nobody reads any more
    bool stdin_null = false;          // standard input from /dev/null instead of the terminal
    TerminalFeatures features;        // of the terminal in memory (bce, alternate screen)
};

// Options that run the probe instead of qordox.
LaunchOptions probe_options();

// The terminal's state, for checking what the program left behind.
struct TerminalModes {
    bool termios_as_before = false;  // the pty's termios equal those before the program ran
    bool mouse_reporting = false;
    bool cursor_visible = false;
    bool alt_screen = false;
    bool restored() const {
        return termios_as_before && !mouse_reporting && cursor_visible && !alt_screen;
    }
    std::string describe() const;
};

class PtySession {
  public:
    static constexpr int DEFAULT_TIMEOUT_MS = 10000;
    static constexpr int ESC_GAP_MS = 60;

    explicit PtySession(LaunchOptions options = {});
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // --- Input ---
    void send(std::string_view bytes);  // raw bytes, e.g. tmux's "\x1b[1~" for Home
    void press(Key key, int modifiers = NONE);
    void type(std::string_view utf8);   // characters, as typed
    void mouse_move(int col, int row);  // reported only when the program turned it on
    void wheel(int notches);            // negative up, positive down
    void resize(int cols, int rows);    // the pty's size (the program gets SIGWINCH)
    void signal(int sig);
    // Closes the terminal, as when its window is closed: the program gets SIGHUP / EIO.
    void hang_up();

    // --- Waiting (false when the time ran out) ---
    // Until the program has read every byte sent to it.
    bool wait_input_read(int timeout_ms = DEFAULT_TIMEOUT_MS);
    bool wait_for_text(std::string_view text, int timeout_ms = DEFAULT_TIMEOUT_MS);
    bool wait_until(const std::function<bool()>& done, int timeout_ms = DEFAULT_TIMEOUT_MS);
    // Until no output came for `quiet_ms`.
    bool settle(int quiet_ms = 150, int timeout_ms = DEFAULT_TIMEOUT_MS);
    bool wait_exit(int timeout_ms = DEFAULT_TIMEOUT_MS);

    // --- Reading ---
    const VirtualTerminal& screen() const { return terminal_; }
    bool running() const { return child_.running(); }
    const ExitStatus& exit_status() const { return child_.status(); }
    TerminalModes modes() const;
    // Every byte the program wrote to the terminal, and how many since `mark_output`.
    const std::string& output() const { return output_; }
    void mark_output() { mark_ = output_.size(); }
    std::string output_since_mark() const { return output_.substr(mark_); }
    const std::string& directory() const { return directory_; }
    // Bytes sent that the program has not read yet.
    std::size_t unread_input() const;
    pid_t pid() const { return child_.pid(); }

    // Writes the screen as `path`.ans (code page 437 art) and, when ansilove is installed,
    // renders it as `path`.png. Returns the picture's path (the .png, else the .ans).
    std::string save_picture(const std::string& path) const;

  private:
    // Reads what the program wrote for up to `timeout_ms`; true when anything came.
    bool pump(int timeout_ms);
    void write_input(std::string_view bytes);

    LaunchOptions options_;
    VirtualTerminal terminal_;
    bool own_directory_;
    std::string directory_;
    PtyChild child_;
    std::string output_;
    std::size_t mark_ = 0;
    bool esc_pending_ = false;
};

}  // namespace test::e2e
