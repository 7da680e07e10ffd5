#include "qordox_make/options.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "platform/code_page.h"
#include "qordox_make/targets.h"
#include "screenpack/art_canvas.h"

namespace qordox_make {
namespace {

constexpr int MAX_WINDOW_ROW = screenpack::ArtCanvas::MAX_ROWS;

// The number of a code page the PC knows, written in decimal digits alone.
std::optional<std::uint16_t> known_code_page(const std::string& text) {
    if (text.empty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const pc::CodePage* page = pc::find_code_page(static_cast<unsigned>(std::stoul(text)));
    return page != nullptr ? std::optional<std::uint16_t>(page->number) : std::nullopt;
}

// "437, 737, ... or 869".
std::string code_page_list() {
    std::string list;
    const std::span<const pc::CodePage> pages = pc::code_pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        list += (i == 0                  ? ""
                 : i + 1 == pages.size() ? " or "
                                         : ", ") +
                std::to_string(pages[i].number);
    }
    return list;
}

constexpr const char* SYNOPSIS =
    "usage: qordox-make [INPUT...] [--target TARGET | --template READER] -o OUT\n"
    "       qordox-make --target all [--name NAME] [INPUT...] -o DIR\n"
    "       qordox-make --web [INPUT...] [--template READER] -o OUT.html\n"
    "       qordox-make --check [INPUT...]\n"
    "       qordox-make --extract DIR READER\n"
    "       qordox-make --preview DIR [INPUT...] [--template READER]\n"
    "       qordox-make --help | --version\n"
    "\n"
    "Makes a reader: a copy of the template (by default the qordox installed beside\n"
    "qordox-make) that shows your document, menu and exit art and farewell line. An\n"
    "input left out keeps the template's own; making a reader and --check take at\n"
    "least one.\n";

class Parser;
using Handle = void (*)(Parser&, const tool_cli::Argument&);
using Option = tool_cli::TableOption<Handle>;

// The options under one heading of the usage.
struct Section {
    const char* heading;
    std::vector<Option> options;
};

const std::vector<Section>& option_sections();

// Every option of every section, in the order of the usage: the reader's known options.
const std::vector<Option>& option_table() {
    static const std::vector<Option> table = [] {
        std::vector<Option> all;
        for (const Section& section : option_sections()) {
            all.insert(all.end(), section.options.begin(), section.options.end());
        }
        return all;
    }();
    return table;
}

class Parser {
  public:
    Parser(int argc, const char* const* argv)
        : reader_(argc, argv, tool_cli::known_options(option_table())) {}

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
                option_table()[argument->option].handle(*this, *argument);
            }
        }
        if (result_.ok()) {
            check_combination();
        }
        return std::move(result_);
    }

    Options& options() { return result_.options; }
    Inputs& inputs() { return result_.options.inputs; }

    // --extract DIR READER: the reader is the argument after DIR.
    void extract(const tool_cli::Argument& given) {
        set_mode(Mode::extract, given.text);
        if (reader_.remaining() < 2) {
            fail(
                "option '--extract' needs two values, the directory to write and the reader "
                "to take apart: --extract DIR READER");
        }
        options().directory = path_value(given.text, reader_.take());
        options().reader = path_value(given.text, reader_.take());
    }

    // --name: a plain file name, which the readers' names begin with.
    void reader_name(const std::string& option, const std::string& value) {
        once(options().name, option, value, false);
        if (value.empty() || value == "." || value == ".." ||
            value.find('/') != std::string::npos) {
            fail("option '" + option + "' needs a plain file name, not '" + value + "'");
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

    void encoding(const std::string& option, const std::string& value) {
        TextEncoding& slot = inputs().encoding;
        const std::optional<std::uint16_t> page =
            value.starts_with("cp") ? known_code_page(value.substr(2)) : std::nullopt;
        if (slot != TextEncoding::automatic) {
            fail("option '" + option + "' given twice");
        } else if (value == "utf-8") {
            slot = TextEncoding::utf8;
        } else if (page) {
            slot = TextEncoding::code_page;
            inputs().encoding_page = *page;
        } else {
            fail("unknown encoding '" + value + "': give utf-8 or cpN, N the reader's code page");
        }
    }

    void code_page(const std::string& option, const std::string& value) {
        std::optional<std::uint16_t>& slot = inputs().code_page;
        if (slot) {
            fail("option '" + option + "' given twice");
        } else if (const std::optional<std::uint16_t> page = known_code_page(value)) {
            slot = page;
        } else {
            fail("unknown code page '" + value + "': give " + code_page_list());
        }
    }

    // --markdown and --no-markdown: one of them, once.
    void markdown(const std::string& option) {
        std::optional<bool>& slot = inputs().markdown;
        const bool on = option == "--markdown";
        if (slot) {
            fail(*slot == on ? "option '" + option + "' given twice"
                             : std::string("options '--markdown' and '--no-markdown' do not go "
                                           "together"));
            return;
        }
        slot = on;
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
        if (const char* document_option = document_option_given(o.inputs);
            document_option && !o.inputs.text) {
            fail(std::string("'") + document_option + "' is about the document: give --text too");
            return;
        }
        if (o.inputs.wrap && o.inputs.cut) {
            fail("options '--wrap' and '--cut' do not go together");
            return;
        }
        if ((o.inputs.text == "-") + (o.inputs.menu == "-") + (o.inputs.exit == "-") > 1) {
            fail("only one input can be read from standard input ('-')");
        } else if (o.name && o.target != "all") {
            fail("'--name' names the readers of '--target all'");
        } else if (o.inputs.menu_from && !o.inputs.menu) {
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

    // The first option given that only a document takes, or none.
    static const char* document_option_given(const Inputs& in) {
        if (in.markdown) {
            return *in.markdown ? "--markdown" : "--no-markdown";
        }
        return in.wrap                                  ? "--wrap"
               : in.cut                                 ? "--cut"
               : in.strict                              ? "--strict"
               : in.encoding != TextEncoding::automatic ? "--encoding"
                                                        : nullptr;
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

  private:
    tool_cli::ArgumentReader reader_;
    std::string mode_option_;
    ParsedOptions result_;
};

const std::vector<Section>& option_sections() {
    // What each kind of option does with its value.
    using Given = const tool_cli::Argument&;
    static const std::vector<Section> sections = {
        {"Inputs (each left out keeps the template's own, but for the built-in reader's\n"
         "screens and farewell: plain ones are drawn from the title):",
         {
             {"--text", nullptr, "FILE",
              "the document, UTF-8 or the reader's code page: 2 to 16,380 lines of at most "
              "80 columns (tabs stop every 8), in the code page without its control-code "
              "pictures; letters the page lacks are transliterated",
              [](Parser& p, Given g) { p.once(p.inputs().text, g.text, g.value, true); }},
             {"--wrap", nullptr, nullptr,
              "fold the document's lines longer than 80 columns at spaces",
              [](Parser& p, Given g) { p.flag(p.inputs().wrap, g.text); }},
             {"--cut", nullptr, nullptr,
              "cut the document's lines longer than 80 columns at column 80 (text art a "
              "column or two too wide)",
              [](Parser& p, Given g) { p.flag(p.inputs().cut, g.text); }},
             {"--encoding", nullptr, "ENC",
              "read the document as utf-8 or as cpN, the bytes of the reader's code page "
              "(by default, the reading in which every character shows; UTF-8 when both "
              "do)",
              [](Parser& p, Given g) { p.encoding(g.text, g.value); }},
             {"--markdown", nullptr, nullptr,
              "lay the document out from Markdown for 80 columns (the default for .md "
              "and .markdown files)",
              [](Parser& p, Given g) { p.markdown(g.text); }},
             {"--no-markdown", nullptr, nullptr, "show a .md or .markdown file as it stands",
              [](Parser& p, Given g) { p.markdown(g.text); }},
             {"--code-page", nullptr, "N",
              "the DOS code page of the whole reader (its screens, document, farewell, "
              "export and printing): 437 (the default), 737, 850, 852, 855, 857, 860, 861, "
              "862, 863, 865, 866 or 869; UTF-8 inputs are converted into it, DOS bytes "
              "read as it (by default, the page an art's SAUCE font names, else the "
              "template's)",
              [](Parser& p, Given g) { p.code_page(g.text, g.value); }},
             {"--strict", nullptr, nullptr,
              "refuse characters outside the code page instead of replacing those "
              "with a plain stand-in (curly quotes, dashes, accented letters...)",
              [](Parser& p, Given g) { p.flag(p.inputs().strict, g.text); }},
             {"--menu", nullptr, "FILE.ans",
              "the menu screen: art of 80 columns, ANSI (SAUCE, iCE colours; other "
              "colours mapped to the 16), XBin, BinaryText, ArtWorx, iCE Draw, "
              "TundraDraw, PCBoard or Avatar; its two items stand on rows 17 and 18, "
              "columns 27-54",
              [](Parser& p, Given g) { p.once(p.inputs().menu, g.text, g.value, true); }},
             {"--exit", nullptr, "FILE.ans",
              "the exit screen, art of 80 columns in the same formats",
              [](Parser& p, Given g) { p.once(p.inputs().exit, g.text, g.value, true); }},
             {"--menu-from", nullptr, "ROW",
              "the first of the 25 rows of taller menu art that the screen shows",
              [](Parser& p, Given g) { p.window_row(p.inputs().menu_from, g.text, g.value); }},
             {"--exit-from", nullptr, "ROW",
              "the same for the exit art (both from row 1 unless given)",
              [](Parser& p, Given g) { p.window_row(p.inputs().exit_from, g.text, g.value); }},
             {"--farewell", nullptr, "MARKUP",
              "the line left on the screen at the end; |NN sets colour NN (00-15, 16 blinking "
              "black)",
              // An empty farewell or title is one.
              [](Parser& p, Given g) { p.once(p.inputs().farewell, g.text, g.value, false); }},
             {"--title", nullptr, "TEXT",
              "the reader's title (the web page's, the plain screens'); else the menu art's "
              "SAUCE title, the document's own title or its file name",
              [](Parser& p, Given g) { p.once(p.inputs().title, g.text, g.value, false); }},
         }},
        {"The reader:",
         {
             {"--target", nullptr, "TARGET",
              "the machine the reader is for: linux-x86_64, linux-arm64, "
              "windows-x86_64 or web (by default this machine); all: each of "
              "them into DIR, named after DIR (or --name) and its target",
              [](Parser& p, Given g) { p.target(g.text, g.value); }},
             {"--template", nullptr, "READER",
              "the reader to copy (by default the target's, installed beside "
              "qordox-make in lib/qordox/templates/)",
              [](Parser& p, Given g) { p.once(p.options().template_path, g.text, g.value, true); }},
             {"--name", nullptr, "NAME",
              "with --target all, the readers' name (NAME-linux-arm64, NAME.html...) instead "
              "of DIR's",
              [](Parser& p, Given g) { p.reader_name(g.text, g.value); }},
             {"--output", "-o", "OUT", "the reader to write (mode 0755)",
              [](Parser& p, Given g) { p.once(p.options().output, g.text, g.value, true); }},
             {"--web", nullptr, nullptr,
              "write the reader as one HTML file for a web browser (the browser "
              "build installed in share/qordox/web/ beside qordox-make)",
              [](Parser& p, Given g) { p.flag(p.options().web, g.text); }},
             {"--quiet", "-q", nullptr, "print no line for each file written",
              [](Parser& p, Given g) { p.flag(p.options().quiet, g.text); }},
         }},
        {"Other modes:",
         {
             {"--check", nullptr, nullptr, "check the inputs and write nothing",
              [](Parser& p, Given g) { p.set_mode(Mode::check, g.text); }},
             {"--extract", nullptr, "DIR READER",
              "write a reader's document.txt, menu.ans, exit.ans (menu.xb, exit.xb for "
              "a screen in its own palette or font), farewell.txt and title.txt",
              [](Parser& p, Given g) { p.extract(g); }, true},
             {"--preview", nullptr, "DIR",
              "write what the reader would show as .ans (and .png with ansilove)",
              [](Parser& p, Given g) {
                  p.set_mode(Mode::preview, g.text);
                  p.options().directory = p.path_value(g.text, g.value);
              }},
             {"--help", "-h", nullptr, "print this usage and exit",
              [](Parser& p, Given g) { p.set_mode(Mode::help, g.text); }},
             {"--version", "-V", nullptr, "print the version and exit",
              [](Parser& p, Given g) { p.set_mode(Mode::version, g.text); }},
         }},
    };
    return sections;
}

}  // namespace

ParsedOptions parse_options(int argc, const char* const* argv) {
    return Parser(argc, argv).parse();
}

const char* usage_text() {
    static const std::string usage = [] {
        std::string text = SYNOPSIS;
        for (const Section& section : option_sections()) {
            text += std::string("\n") + section.heading + "\n" +
                    tool_cli::options_usage(section.options);
        }
        return text;
    }();
    return usage.c_str();
}

std::vector<std::string> option_names() {
    std::vector<std::string> names;
    for (const Option& option : option_table()) {
        names.emplace_back(option.name);
        if (option.short_name != nullptr) {
            names.emplace_back(option.short_name);
        }
    }
    return names;
}

}  // namespace qordox_make
