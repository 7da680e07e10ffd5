#include "platform/terminal/tty.h"

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/fd_io.h"

namespace pc::terminal {
namespace {

// Used when TERM is unset or names a terminal this machine has no description of.
constexpr const char* FALLBACK_TERM = "xterm";

bool has_string_capability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1) && value[0] != '\0';
}

// Loads the terminal's description (ncurses' terminfo layer); nothing is written.
bool load_description(int fd, const char* type) {
    int error = 0;
    return setupterm(type, fd, &error) == OK;
}

// The modes ncurses' newterm, raw, noecho and nonl give the terminal: no echo, no line
// editing, no signal keys, no flow control, no CR/NL translation in either direction, and a
// read returns from the first byte.
termios raw_modes(const termios& original) {
    termios modes = original;
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | BRKINT | PARMRK);
    modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

}  // namespace

bool Tty::open(std::string& error) {
    fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0 || tcgetattr(fd_, &original_) != 0) {
        error = std::string("no terminal (/dev/tty: ") + std::strerror(errno) +
                "); run it in a terminal";
        return false;
    }
    const char* term = std::getenv("TERM");
    type_ = term != nullptr && term[0] != '\0' ? term : FALLBACK_TERM;
    bool described = load_description(fd_, type_.c_str());
    if (!described && type_ != FALLBACK_TERM) {
        type_ = FALLBACK_TERM;
        described = load_description(fd_, type_.c_str());
    }
    if (!described) {
        error = "cannot set up the terminal (no terminal description for TERM=" + type_ + ")";
        return false;
    }
    if (!has_string_capability("cup")) {
        error = "the terminal (TERM=" + type_ + ") cannot position the cursor";
        return false;
    }
    const termios modes = raw_modes(original_);
    tcsetattr(fd_, TCSADRAIN, &modes);
    tcgetattr(fd_, &program_);
    return true;
}

vt::TerminalSize Tty::size() const {
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
        return vt::TerminalSize{};
    }
    return vt::TerminalSize{ws.ws_col, ws.ws_row};
}

bool Tty::write_all(std::string_view bytes) const {
    return posix::write_fully(fd_, bytes);
}

long Tty::read_some(char* buffer, std::size_t size) const {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0 || errno != EINTR) {
            return static_cast<long>(n);
        }
    }
}

// /dev/tty is the controlling terminal; another descriptor is the same terminal when it is a
// terminal with a foreground group for us: tcgetpgrp fails for any terminal but the
// controlling one. (tcgetsid would do as well, but qemu-user answers it with a wrong id.)
bool Tty::is_same_terminal(int other_fd) const {
    return isatty(other_fd) && tcgetpgrp(other_fd) != -1;
}

}  // namespace pc::terminal
