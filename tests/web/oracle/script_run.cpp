// qordox_script_run: the whole program on the scripted host, driven by the same key script as
// the browser tests, so that they can compare the page with it cell for cell.
//
//   qordox_script_run KEY...
//
// Each KEY is a key name as the browser gives it ("PageDown", "F1", "a"), optionally after
// "Control+". A mouse driver is present, as in the page. Writes one JSON object to standard
// output: the visible page's 4000 bytes (character, attribute, ...), the printer's stream and
// the files written (their bytes in hex), how the run ended, the glyph of each of the 256
// codes (so that a test can read the printer's bytes as text), and the 16 colours the terminal
// draws with, as "r,g,b" (so that a test can hold the page's pixels to them).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/code_page.h"
#include "platform/console.h"
#include "platform/mouse_driver.h"
#include "platform/scripted/scripted_host.h"
#include "platform/startup.h"
#include "platform/vga_palette.h"
#include "platform/video_memory.h"
#include "platform/web/dom_keys.h"
#include "support/file_bytes.h"

namespace {

std::string json_string(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string hex(std::string_view bytes) {
    std::string out;
    char pair[3];
    for (const char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        out += pair;
    }
    return out;
}

std::string script_key(std::string_view arg) {
    constexpr std::string_view CONTROL = "Control+";
    if (arg.starts_with(CONTROL)) {
        return pc::web::key_bytes(arg.substr(CONTROL.size()), pc::web::MOD_CTRL);
    }
    return pc::web::key_bytes(arg, 0);
}

std::string cells_json() {
    std::string out = "[";
    for (const pc::Cell& cell : pc::visible_page()) {
        out += std::to_string(cell.ch) + "," + std::to_string(cell.attr) + ",";
    }
    out.back() = ']';
    return out;
}

std::string glyphs_json() {
    std::string out = "[";
    for (int code = 0; code < 256; ++code) {
        out +=
            json_string(pc::code_page_437().to_utf8(std::string(1, static_cast<char>(code)))) + ",";
    }
    out.back() = ']';
    return out;
}

std::string palette_json() {
    std::string out = "[";
    for (const pc::Rgb& colour : pc::VGA_PALETTE) {
        const std::string rgb = std::to_string(colour.red) + "," + std::to_string(colour.green) +
                                "," + std::to_string(colour.blue);
        out += json_string(rgb) + ",";
    }
    out.back() = ']';
    return out;
}

std::string files_json(const std::string& directory) {
    std::string out = "{";
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (out.size() > 1) {
            out += ",";
        }
        out += json_string(entry.path().filename().string()) + ":" +
               json_string(hex(test::file_bytes(entry.path().string())));
    }
    return out + "}";
}

}  // namespace

int main(int argc, char** argv) {
    auto& machine = pc::scripted::scripted();
    machine.reset();
    pc::install_mouse_driver(pc::MouseDriver::present);
    for (int i = 1; i < argc; ++i) {
        const std::string bytes = script_key(argv[i]);
        if (bytes.empty()) {
            std::fprintf(stderr, "qordox_script_run: no PC key for \"%s\"\n", argv[i]);
            return 2;
        }
        machine.type(bytes);
    }
    const auto result = pc::scripted::run([] { pc::end_program(qordox::main()); });
    std::printf(
        "{\"cells\":%s,\"printed\":\"%s\",\"files\":%s,\"ended\":%s,\"status\":%d,"
        "\"glyphs\":%s,\"palette\":%s}\n",
        cells_json().c_str(), hex(machine.printed()).c_str(),
        files_json(machine.directory()).c_str(), result.ended ? "true" : "false", result.status,
        glyphs_json().c_str(), palette_json().c_str());
    return 0;
}
