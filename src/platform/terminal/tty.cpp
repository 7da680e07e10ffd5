#include "platform/terminal/tty.h"

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/fd_io.h"

namespace pc::terminal {
namespace {

// Used when TERM is unset or names a terminal this machine has no description of.
constexpr const char* FALLBACK_TERM = "xterm";

bool has_string_capability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1) && value[0] != '\0';
}

// ncurses reads and writes through its own FILE streams on copies of the descriptor.
SCREEN* set_up_curses(int fd, const char* type) {
    FILE* out = fdopen(dup(fd), "w");
    FILE* in = fdopen(dup(fd), "r");
    if (out == nullptr || in == nullptr) {
        return nullptr;
    }
    SCREEN* screen = newterm(type, out, in);
    if (screen == nullptr) {
        std::fclose(out);
        std::fclose(in);
    }
    return screen;
}

}  // namespace

bool Tty::open(std::string& error) {
    fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0 || tcgetattr(fd_, &original_) != 0) {
        error = std::string("no terminal (/dev/tty: ") + std::strerror(errno) +
                "); run qordox in a terminal";
        return false;
    }
    const char* term = std::getenv("TERM");
    type_ = term != nullptr && term[0] != '\0' ? term : FALLBACK_TERM;
    SCREEN* screen = set_up_curses(fd_, type_.c_str());
    if (screen == nullptr && type_ != FALLBACK_TERM) {
        type_ = FALLBACK_TERM;
        screen = set_up_curses(fd_, type_.c_str());
    }
    if (screen == nullptr) {
        error = "cannot set up the terminal (no terminal description for TERM=" + type_ + ")";
        tcsetattr(fd_, TCSANOW, &original_);
        return false;
    }
    if (!has_string_capability("cup")) {
        error = "the terminal (TERM=" + type_ + ") cannot position the cursor";
        tcsetattr(fd_, TCSANOW, &original_);  // newterm has changed the modes already
        return false;
    }
    raw();
    noecho();
    nonl();
    tcgetattr(fd_, &program_);
    return true;
}

TerminalSize Tty::size() const {
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
        return TerminalSize{};
    }
    return TerminalSize{ws.ws_col, ws.ws_row};
}

bool Tty::write_all(std::string_view bytes) const {
    return write_fully(fd_, bytes);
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
// terminal whose session is ours (tcgetsid fails for any other).
bool Tty::is_same_terminal(int other_fd) const {
    return isatty(other_fd) && tcgetsid(other_fd) == getsid(0);
}

}  // namespace pc::terminal
