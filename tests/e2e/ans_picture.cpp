#include "e2e/ans_picture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/code_page.h"

namespace test::e2e {
namespace {

// The PC colour order is also the order of the codes in .ans art after swapping red and blue.
int ansi_of(int pc_colour) {
    return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2);
}

std::string sgr_of(int attr) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    std::string s = "\x1b[0;";
    if (fg & 8) {
        s += "1;";
    }
    if (attr & 0x80) {
        s += "5;";
    }
    s += std::to_string(30 + ansi_of(fg)) + ";" + std::to_string(40 + ansi_of(bg)) + "m";
    return s;
}

// The code page 437 byte of a character; the few codes that .ans readers take as controls
// (tab, line ends, end of file, escape) and characters without a code show as '?'.
int art_code(char32_t ch) {
    const int code = pc::code_page_437().code_of(ch);
    if (code < 0 || code == 9 || code == 10 || code == 13 || code == 26 || code == 27) {
        return '?';
    }
    return code;
}

bool run_ansilove(const std::string& ans, const std::string& png) {
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("ansilove", "ansilove", "-q", "-o", png.c_str(), ans.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace

std::string ans_art(const VirtualTerminal& terminal) {
    std::string art;
    const int cols = terminal.cols() < 80 ? terminal.cols() : 80;
    for (int row = 1; row <= terminal.rows(); ++row) {
        int last_attr = -1;
        for (int col = 1; col <= cols; ++col) {
            const TerminalCell cell = terminal.cell(col, row);
            int attr = cell.pc_attr();
            if (attr < 0) {
                attr = 0x07;
            }
            if (attr != last_attr) {
                art += sgr_of(attr);
                last_attr = attr;
            }
            art.push_back(static_cast<char>(art_code(cell.ch)));
        }
        art += "\x1b[0m";
        if (cols < 80) {
            art += "\r\n";
        }
    }
    return art;
}

std::string save_picture(const VirtualTerminal& terminal, const std::string& path) {
    const std::string ans = path + ".ans";
    {
        std::ofstream file(ans, std::ios::binary);
        file << ans_art(terminal);
        if (!file) {
            return {};
        }
    }
    const std::string png = path + ".png";
    return run_ansilove(ans, png) ? png : ans;
}

}  // namespace test::e2e
