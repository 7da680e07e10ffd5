#include "qordox_make/options.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cli.h"
#include "qordox_make/targets.h"
#include "screenpack/art_canvas.h"

namespace qordox_make {
namespace {

constexpr int MAX_WINDOW_ROW = screenpack::ArtCanvas::MAX_ROWS;

constexpr const char* USAGE =
    "usage: qordox-make [--text FILE] [--menu FILE.ans] [--exit FILE.ans] [--farewell MARKUP]\n"
    "                   [--title TEXT] [--wrap] [--strict] [--target TARGET | --template READER]\n"
    "                   -o OUT\n"
    "       qordox-make --target all [--text FILE] [--menu FILE.ans] [--exit FILE.ans]\n"
    "                   [--farewell MARKUP] [--title TEXT] [--wrap] [--strict] -o DIR\n"
    "       qordox-make --web [--text FILE] [--menu FILE.ans] [--exit FILE.ans]\n"
    "                   [--farewell MARKUP] [--title TEXT] [--wrap] [--strict]\n"
    "                   [--template READER] -o OUT.html\n"
    "       qordox-make --check [--text FILE] [--menu FILE.ans] [--exit FILE.ans]\n"
    "                   [--farewell MARKUP] [--wrap] [--strict]\n"
    "       qordox-make --extract DIR READER\n"
    "       qordox-make --preview DIR [--text FILE] [--menu FILE.ans] [--exit FILE.ans]\n"
    "                   [--farewell MARKUP] [--wrap] [--strict] [--template READER]\n"
    "       qordox-make --help | --version\n"
    "\n"
    "Makes a reader: a copy of the template (by default the qordox installed beside\n"
    "qordox-make) that shows your document, menu and exit art and farewell line. An input left\n"
    "out keeps the template's own; making a reader and --check take at least one.\n"
    "\n"
    "  --text FILE        the document, UTF-8: 2 to 16,380 lines of at most 80 columns (tabs\n"
    "                     stop every 8), in code page 437 without its control-code pictures\n"
    "  --wrap             fold the document's lines longer than 80 columns at spaces\n"
    "  --strict           refuse characters outside code page 437 instead of replacing those\n"
    "                     with a plain stand-in (curly quotes, dashes, accented letters...)\n"
    "  --menu FILE.ans    the menu screen: ANSI art of 80 columns (SAUCE, iCE colours; other\n"
    "                     colours mapped to the 16); its two items stand on rows 17 and 18,\n"
    "                     columns 27-54\n"
    "  --exit FILE.ans    the exit screen, ANSI art of 80 columns\n"
    "  --menu-from ROW    the first of the 25 rows of taller menu art that the screen shows\n"
    "  --exit-from ROW    the same for the exit art (both from row 1 unless given)\n"
    "  --farewell MARKUP  the line left on the screen at the end; |NN sets colour NN (00-15)\n"
    "  --title TEXT       the reader's title (the web page's); else the menu art's SAUCE title\n"
    "  --target TARGET    the machine the reader is for: linux-x86_64, linux-arm64,\n"
    "                     windows-x86_64 or web (by default this machine); all: each of\n"
    "                     them into DIR, named after DIR and its target\n"
    "  --template READER  the reader to copy (by default the target's, installed beside\n"
    "                     qordox-make in lib/qordox/templates/)\n"
    "  -o OUT             the reader to write (mode 0755)\n"
    "  --web              write the reader as one HTML file for a web browser (the browser\n"
    "                     build installed in share/qordox/web/ beside qordox-make)\n"
    "  --check            check the inputs and write nothing\n"
    "  --extract DIR      write a reader's document.txt, menu.ans, exit.ans, farewell.txt and\n"
    "                     title.txt\n"
    "  --preview DIR      write what the reader would show as .ans (and .png with ansilove)\n";

// Every option; --extract's two values are taken by hand, after it.
const std::vector<tool_cli::KnownOption>& known_option_list() {
    static const std::vector<tool_cli::KnownOption> known_options = {
        {"--help", false},    {"--version", false}, {"--check", false},    {"--extract", false},
        {"--preview", true},  {"--text", true},     {"--menu", true},      {"--exit", true},
        {"--farewell", true}, {"--title", true},    {"--menu-from", true}, {"--exit-from", true},
        {"--template", true}, {"--target", true},   {"-o", true},          {"--web", false},
        {"--wrap", false},    {"--strict", false},
    };
    return known_options;
}

class Parser {
  public:
    Parser(int argc, const char* const* argv) : reader_(argc, argv, known_option_list()) {}

    ParsedOptions parse() {
        while (result_.ok()) {
            const std::optional<tool_cli::Argument> argument = reader_.next();
            if (!argument) {
                break;
            }
            if (argument->kind == tool_cli::Argument::Kind::error) {
                fail(argument->error);
            } else if (argument->kind == tool_cli::Argument::Kind::operand) {
                fail(tool_cli::unexpected(argument->text));
            } else {
                option(argument->text, argument->value);
            }
        }
        if (result_.ok()) {
            check_combination();
        }
        return std::move(result_);
    }

  private:
    void option(const std::string& arg, const std::string& value) {
        Options& o = result_.options;
        if (arg == "--help" || arg == "--version") {
            set_mode(arg == "--help" ? Mode::help : Mode::version, arg);
        } else if (arg == "--check") {
            set_mode(Mode::check, arg);
        } else if (arg == "--extract") {
            set_mode(Mode::extract, arg);
            if (reader_.remaining() < 2) {
                fail(
                    "option '--extract' needs two values, the directory to write and the reader "
                    "to take apart: --extract DIR READER");
            }
            o.directory = path_value(arg, reader_.take());
            o.reader = path_value(arg, reader_.take());
        } else if (arg == "--preview") {
            set_mode(Mode::preview, arg);
            o.directory = path_value(arg, value);
        } else if (arg == "--text" || arg == "--menu" || arg == "--exit") {
            once(input_of(arg), arg, value, true);
        } else if (arg == "--farewell" || arg == "--title") {
            once(input_of(arg), arg, value, false);  // an empty farewell or title is one
        } else if (arg == "--menu-from" || arg == "--exit-from") {
            window_row(arg == "--menu-from" ? o.inputs.menu_from : o.inputs.exit_from, arg, value);
        } else if (arg == "--template") {
            once(o.template_path, arg, value, true);
        } else if (arg == "--target") {
            target(arg, value);
        } else if (arg == "-o") {
            once(o.output, arg, value, true);
        } else if (arg == "--web") {
            flag(o.web, arg);
        } else if (arg == "--wrap") {
            flag(o.inputs.wrap, arg);
        } else {
            flag(o.inputs.strict, arg);
        }
    }

    void target(const std::string& option, const std::string& value) {
        Options& o = result_.options;
        once(o.target, option, value, false);
        const std::vector<std::string>& readers = reader_targets();
        if (!o.target || (*o.target != "all" && *o.target != "web" &&
                          std::find(readers.begin(), readers.end(), *o.target) == readers.end())) {
            fail("unknown target '" + o.target.value_or("") +
                 "': give linux-x86_64, linux-arm64, windows-x86_64, web or all");
        } else if (*o.target == "web") {
            o.web = true;
        }
    }

    std::optional<std::string>& input_of(const std::string& arg) {
        Inputs& in = result_.options.inputs;
        return arg == "--text"       ? in.text
               : arg == "--menu"     ? in.menu
               : arg == "--exit"     ? in.exit
               : arg == "--farewell" ? in.farewell
                                     : in.title;
    }

    // The value of an option that names a file: an empty name is refused (it names nothing).
    std::string path_value(const std::string& option, const std::string& path) {
        if (path.empty()) {
            fail("option '" + option + "' needs a file name, and '' is empty");
        }
        return path;
    }

    void once(std::optional<std::string>& slot, const std::string& option, const std::string& value,
              bool is_path) {
        if (slot) {
            fail("option '" + option + "' given twice");
            return;
        }
        slot = is_path ? path_value(option, value) : value;
    }

    void flag(bool& slot, const std::string& option) {
        if (slot) {
            fail("option '" + option + "' given twice");
        }
        slot = true;
    }

    void window_row(std::optional<int>& slot, const std::string& option, const std::string& text) {
        if (slot) {
            fail("option '" + option + "' given twice");
            return;
        }
        int row = 0;
        for (const char c : text) {
            row = c >= '0' && c <= '9' && row < MAX_WINDOW_ROW ? row * 10 + (c - '0') : -1;
            if (row < 0) {
                break;
            }
        }
        if (text.empty() || row < 1 || row > MAX_WINDOW_ROW) {
            fail("option '" + option + "' needs a row number from 1 to " +
                 std::to_string(MAX_WINDOW_ROW) + ", not '" + text + "'");
            return;
        }
        slot = row;
    }

    void set_mode(Mode mode, const std::string& option) {
        if (mode_option_.empty()) {
            result_.options.mode = mode;
            mode_option_ = option;
        } else {
            fail("options '" + mode_option_ + "' and '" + option + "' do not go together");
        }
    }

    void check_combination() {
        const Options& o = result_.options;
        if ((o.inputs.wrap || o.inputs.strict) && !o.inputs.text) {
            fail(std::string("'") + (o.inputs.wrap ? "--wrap" : "--strict") +
                 "' is about the document: give --text too");
            return;
        }
        if (o.inputs.menu_from && !o.inputs.menu) {
            fail("'--menu-from' goes with '--menu'");
        } else if (o.inputs.exit_from && !o.inputs.exit) {
            fail("'--exit-from' goes with '--exit'");
        }
        switch (o.mode) {
            case Mode::make:
                if (!o.output) {
                    fail(o.target == "all" ? "no output: give -o DIR" : "no output: give -o OUT");
                } else if (!o.inputs.any() && !o.web && o.target != "all") {
                    fail("nothing to make: give --text, --menu, --exit, --farewell or --title");
                } else if (o.target == "all" && o.template_path) {
                    fail(
                        "'--target all' makes each reader from its target's template and takes "
                        "no '--template'");
                } else if (o.web && o.target && o.target != "web") {
                    fail("'--web' and '--target " + *o.target + "' do not go together");
                }
                break;
            case Mode::check:
                refuse_output();
                if (o.template_path) {
                    fail("'--check' checks the inputs alone and takes no '--template'");
                } else if (!o.inputs.any()) {
                    fail("nothing to check: give --text, --menu, --exit, --farewell or --title");
                }
                break;
            case Mode::extract:
                refuse_output();
                if (o.inputs.any() || o.template_path) {
                    fail("'--extract' takes only DIR and READER");
                }
                break;
            case Mode::preview:
                refuse_output();
                break;
            case Mode::help:
            case Mode::version:
                break;
        }
    }

    void refuse_output() {
        if (result_.options.target) {
            fail("'--target' goes with making a reader, not with '" + mode_option_ + "'");
        }
        if (result_.options.web) {
            fail("'--web' goes with making a reader, not with '" + mode_option_ + "'");
        }
        if (result_.options.output) {
            fail("'-o' goes with making a reader, not with '" + mode_option_ + "'");
        }
    }

    void fail(const std::string& error) {
        if (result_.ok()) {
            result_.error = error;
        }
    }

    tool_cli::ArgumentReader reader_;
    std::string mode_option_;
    ParsedOptions result_;
};

}  // namespace

ParsedOptions parse_options(int argc, const char* const* argv) {
    return Parser(argc, argv).parse();
}

const char* usage_text() {
    return USAGE;
}

}  // namespace qordox_make
