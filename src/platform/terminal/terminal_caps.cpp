#include "platform/terminal/terminal_caps.h"

#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/scan_codes.h"

namespace pc::terminal {
namespace {

const char* string_capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1) || value[0] == '\0') {
        return nullptr;
    }
    return value;
}

// A string capability without its padding ("$<5>"), which is for printing terminals.
std::string without_padding(const char* value) {
    std::string result;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        result.push_back(*p);
    }
    return result;
}

bool starts_with_any(std::string_view text, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view p : prefixes) {
        if (text.substr(0, p.size()) == p) {
            return true;
        }
    }
    return false;
}

// The family part of a terminal type: "st-256color" -> "st", "screen.xterm-256color" ->
// "screen", "rxvt-unicode" -> "rxvt".
std::string_view terminal_family(std::string_view term) {
    return term.substr(0, std::min(term.find('-'), term.find('.')));
}

bool locale_is_utf8() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

struct NamedKey {
    const char* capability;
    std::string key_bytes;
};

// The terminal's key strings that the decoder would not read as the same key already.
std::vector<vt::KeyString> own_key_strings() {
    const NamedKey keys[] = {
        {"kcuu1", extended_key(scan::UP)},
        {"kcud1", extended_key(scan::DOWN)},
        {"kcub1", extended_key(scan::LEFT)},
        {"kcuf1", extended_key(scan::RIGHT)},
        {"khome", extended_key(scan::HOME)},
        {"kend", extended_key(scan::END)},
        {"kpp", extended_key(scan::PGUP)},
        {"knp", extended_key(scan::PGDN)},
        {"kich1", extended_key(scan::INS)},
        {"kdch1", extended_key(scan::DEL)},
        {"kcbt", extended_key(scan::SHIFT_TAB)},
        {"kf1", function_key(1)},
        {"kf2", function_key(2)},
        {"kf3", function_key(3)},
        {"kf4", function_key(4)},
        {"kf5", function_key(5)},
        {"kf6", function_key(6)},
        {"kf7", function_key(7)},
        {"kf8", function_key(8)},
        {"kf9", function_key(9)},
        {"kf10", function_key(10)},
        {"kf11", function_key(11)},
        {"kf12", function_key(12)},
    };
    std::vector<vt::KeyString> result;
    for (const NamedKey& k : keys) {
        const char* sequence = string_capability(k.capability);
        if (sequence == nullptr || sequence[0] != '\x1b' || sequence[1] == '\0') {
            continue;
        }
        const vt::EscapeMatch known = vt::match_escape(sequence, {});
        if (known.kind == vt::EscapeMatch::Kind::key && known.length == std::strlen(sequence) &&
            known.key_bytes == k.key_bytes) {
            continue;
        }
        result.push_back(vt::KeyString{sequence, k.key_bytes});
    }
    return result;
}

}  // namespace

bool reports_mouse(std::string_view term, bool has_xterm_mouse) {
    static constexpr std::string_view families[] = {
        "xterm",  "st",      "stterm", "rxvt",  "urxvt",   "alacritty", "foot",
        "kitty",  "wezterm", "vte",    "gnome", "konsole", "putty",     "tmux",
        "screen", "mlterm",  "mintty", "iterm", "iterm2",  "contour",   "terminology",
    };
    const std::string_view family = terminal_family(term);
    for (std::string_view f : families) {
        if (family == f) {
            return true;
        }
    }
    return has_xterm_mouse;
}

std::string_view emulator_from_environment(const std::function<const char*(const char*)>& get) {
    const auto set = [&](const char* name) {
        const char* value = get(name);
        return value != nullptr && value[0] != '\0';
    };
    if (set("TMUX") || set("STY")) {
        return {};
    }
    static constexpr std::pair<const char*, std::string_view> markers[] = {
        {"VTE_VERSION", "vte"},       {"KONSOLE_VERSION", "konsole"},
        {"KITTY_WINDOW_ID", "kitty"}, {"ALACRITTY_WINDOW_ID", "alacritty"},
        {"WEZTERM_PANE", "wezterm"},
    };
    for (const auto& [variable, emulator] : markers) {
        if (set(variable)) {
            return emulator;
        }
    }
    return {};
}

bool asks_cursor_shape(std::string_view term, const char* ss, const char* se,
                       std::string_view emulator) {
    return !emulator.empty() ||
           starts_with_any(term, {"xterm-kitty", "kitty", "foot", "wezterm", "vte", "gnome",
                                  "konsole", "alacritty", "tmux"}) ||
           (ss != nullptr && se != nullptr);
}

std::string cursor_shape_sequence(int shape) {
    return "\x1b[" + std::to_string(shape) + " q";
}

bool erases_in_pen_colour(bool has_bce, const char* kitty_window_id) {
    return has_bce && (kitty_window_id == nullptr || kitty_window_id[0] == '\0');
}

bool inside_gnu_screen(const char* sty, const char* tmux) {
    return sty != nullptr && sty[0] != '\0' && (tmux == nullptr || tmux[0] == '\0');
}

TerminalCaps read_terminal_caps(std::string_view term) {
    TerminalCaps caps;
    caps.utf8 = locale_is_utf8();
    const char* colorterm = std::getenv("COLORTERM");
    caps.writer.colours =
        vt::choose_colour_mode(colorterm != nullptr ? colorterm : "", tigetnum("colors"));
    caps.writer.charset = caps.utf8 ? vt::Charset::utf8 : vt::Charset::ascii;
    caps.asks_cursor_shape = asks_cursor_shape(
        term, string_capability("Ss"), string_capability("Se"),
        emulator_from_environment([](const char* name) { return std::getenv(name); }));
    caps.writer.cursor_style = false;  // until the terminal tells its shape
    caps.writer.erase_chars = string_capability("ech") != nullptr;
    caps.writer.background_erase =
        erases_in_pen_colour(tigetflag("bce") > 0, std::getenv("KITTY_WINDOW_ID"));
    caps.mouse = reports_mouse(term, string_capability("XM") != nullptr) &&
                 !inside_gnu_screen(std::getenv("STY"), std::getenv("TMUX"));
    const char* smcup = string_capability("smcup");
    const char* rmcup = string_capability("rmcup");
    caps.alt_screen = smcup != nullptr && rmcup != nullptr;
    if (caps.alt_screen) {
        caps.enter_alt_screen = without_padding(smcup);
        caps.leave_alt_screen = without_padding(rmcup);
    }
    const char* smkx = string_capability("smkx");
    const char* rmkx = string_capability("rmkx");
    if (smkx != nullptr && rmkx != nullptr) {
        caps.keypad_on = without_padding(smkx);
        caps.keypad_off = without_padding(rmkx);
    }
    caps.key_strings = own_key_strings();
    return caps;
}

}  // namespace pc::terminal
