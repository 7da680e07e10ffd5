// The command line of qordox-make:
//
//   qordox-make [INPUT...] [--target TARGET | --template READER] -o OUT
//   qordox-make --target all [INPUT...] -o DIR
//   qordox-make --web [INPUT...] [--template READER] -o OUT.html
//   qordox-make --check [INPUT...]
//   qordox-make --extract DIR READER
//   qordox-make --preview DIR [INPUT...] [--template READER]
//   qordox-make --help | --version
//
// Every option is one row of the table in options.cpp (its name, value, usage text and
// handler): a new option is a new row there, and nothing else.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qordox_make {

enum class Mode { make, check, extract, preview, help, version };

// How the document's bytes are read: decided from the bytes, or as --encoding says.
// --encoding: UTF-8, or the bytes of a DOS code page (Inputs::encoding_page).
enum class TextEncoding { automatic, utf8, code_page };

// What a reader is made of; an input left out keeps the template's own.
struct Inputs {
    std::optional<std::string> text;  // paths; "-" is standard input
    std::optional<std::string> menu;
    std::optional<std::string> exit;
    std::optional<std::string> farewell;  // the markup itself
    std::optional<std::string> title;     // the title itself, UTF-8
    bool wrap = false;                    // --wrap: lines too long are folded at spaces
    bool cut = false;                     // --cut: lines too long are cut at column 80
    bool strict = false;  // --strict: characters outside the code page refused, not replaced
    TextEncoding encoding = TextEncoding::automatic;  // --encoding
    std::uint16_t encoding_page = 437;                // --encoding cpN: N
    // --code-page: the DOS code page of the whole reader; else the art's SAUCE font's, or the
    // template's.
    std::optional<std::uint16_t> code_page;
    // --markdown or --no-markdown; when neither, Markdown for a .md or .markdown file.
    std::optional<bool> markdown;
    // The first row of taller art that the screen shows (--menu-from, --exit-from), from 1.
    std::optional<int> menu_from;
    std::optional<int> exit_from;
    bool any() const { return text || menu || exit || farewell || title || code_page; }
};

struct Options {
    Mode mode = Mode::make;
    Inputs inputs;
    std::optional<std::string> template_path;  // else the target's template
    std::optional<std::string> target;         // --target: a reader target, or "all"
    std::optional<std::string> output;         // -o OUT
    std::optional<std::string> name;           // --name: what --target all names the readers
    bool quiet = false;     // --quiet: no line on standard output for each file written
    bool web = false;       // --web or --target web: OUT is one HTML file of the browser build
    std::string directory;  // --extract and --preview
    std::string reader;     // --extract's READER
};

struct ParsedOptions {
    Options options;
    std::string error;  // a usage error, one line; empty when the command line is sound
    bool ok() const { return error.empty(); }
};

ParsedOptions parse_options(int argc, const char* const* argv);

// The usage text of --help, made from the option table.
const char* usage_text();

// Every option's name in the table, long and short forms ("--text", "-o").
std::vector<std::string> option_names();

}  // namespace qordox_make
