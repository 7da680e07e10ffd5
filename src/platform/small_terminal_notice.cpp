#include "platform/small_terminal_notice.h"

namespace pc {

std::string small_terminal_notice(std::string_view program_name) {
    std::string notice = " ";
    for (const char c : program_name) {
        notice += c >= ' ' && c <= '~' ? c : '?';
    }
    return notice + " needs a terminal of at least 80x25 ";
}

}  // namespace pc
