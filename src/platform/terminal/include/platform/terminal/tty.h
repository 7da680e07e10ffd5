// The terminal itself: /dev/tty opened for reading and writing (so that a redirected standard
// input or output does not matter), its description loaded through ncurses' terminfo layer
// (setupterm) and its modes made raw as ncurses' newterm, raw, noecho and nonl make them;
// ncurses never draws on it.
#pragma once

#include <termios.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/vt/frame_writer.h"

namespace pc::terminal {

class Tty {
  public:
    // Opens and sets up the terminal. False with a one-line reason when there is none, or when
    // it cannot show this program (it cannot position the cursor); the terminal's modes are
    // then as they were found.
    bool open(std::string& error);

    int fd() const { return fd_; }
    // The modes found at start, and the raw modes the program runs in.
    const termios& original_modes() const { return original_; }
    const termios& program_modes() const { return program_; }
    // The terminal type whose description was loaded (TERM, or the fallback for an unknown one).
    const std::string& type() const { return type_; }

    // The size now; 80x25 when the terminal does not say.
    vt::TerminalSize size() const;
    bool write_all(std::string_view bytes) const;
    // What is waiting (call after poll() said so): >0 bytes, 0 at end of file, -1 on error.
    long read_some(char* buffer, std::size_t size) const;
    // Whether `other_fd` is this same terminal (standard output, say).
    bool is_same_terminal(int other_fd) const;

  private:
    int fd_ = -1;
    termios original_{};
    termios program_{};
    std::string type_;
};

}  // namespace pc::terminal
