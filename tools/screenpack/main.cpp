// screenpack: the field's art (ANSI, or another format its SAUCE record or extension names,
// see screenpack/art_format.h) <-> PackedScreen.
//
//   screenpack --name NAME [--binary OUT.bin] [--report] [--encoding utf8|cp437] ART.ans
//       packs the art; --binary writes its bytes, --report prints the image's length, cells
//       written and rows reached under NAME. The program's content block is made of the
//       art by contentblock.
//   screenpack --to-ans OUT.ans [--utf8] IMAGE.bin
//       writes a packed image back as ANSI art (code page 437, or UTF-8 with --utf8).
//
// Art taller than 25 rows is packed from its first row. Art wider than 80 columns or using what
// the format cannot hold fails with
// "FILE:LINE:COL: what is wrong" on standard error, status 1, and no output written.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "screenpack/ans_reader.h"
#include "screenpack/ans_writer.h"
#include "screenpack/packed_grid.h"
#include "screenpack/screen_packer.h"
#include "tool_files.h"

namespace {

struct Options {
    std::string input;
    std::string name;
    std::string binary_output;
    std::string ans_output;
    bool report = false;
    bool utf8_output = false;
    screenpack::Encoding encoding = screenpack::Encoding::automatic;
};

constexpr const char* SYNOPSIS =
    "usage: screenpack --name NAME [--binary OUT.bin] [--report] [--encoding utf8|cp437] "
    "ART.ans\n"
    "       screenpack --to-ans OUT.ans [--utf8] IMAGE.bin\n"
    "\n"
    "Packs ANSI art into the program's packed screen, or writes a packed screen back as ANSI\n"
    "art.\n"
    "\n";

using Option = tool_cli::ToolOption<Options>;

const std::vector<Option>& option_table() {
    static const std::vector<Option> table = {
        {"--name", nullptr, "NAME", "pack the art; --report names it NAME",
         tool_cli::keep_value<&Options::name>},
        {"--binary", nullptr, "OUT.bin", "write the packed image's bytes",
         tool_cli::keep_value<&Options::binary_output>},
        {"--report", nullptr, nullptr, "print the image's length, cells written and rows reached",
         tool_cli::set_flag<&Options::report>},
        {"--encoding", nullptr, "ENC", "read the art as utf8 or cp437 (else as it reads best)",
         [](Options& o, const std::string& value) {
             if (value != "utf8" && value != "cp437") {
                 return "unknown encoding '" + value + "': give utf8 or cp437";
             }
             o.encoding =
                 value == "utf8" ? screenpack::Encoding::utf8 : screenpack::Encoding::code_page;
             return std::string();
         }},
        {"--to-ans", nullptr, "OUT.ans", "write a packed image back as ANSI art",
         tool_cli::keep_value<&Options::ans_output>},
        {"--utf8", nullptr, nullptr, "write it in UTF-8 rather than code page 437",
         tool_cli::set_flag<&Options::utf8_output>},
    };
    return table;
}

const tool_cli::Tool& tool() {
    static const std::string usage = SYNOPSIS + tool_cli::options_usage(option_table());
    static const tool_cli::Tool tool = {"screenpack", usage.c_str()};
    return tool;
}

// Nothing back when the tool goes on; else the status to exit with.
std::optional<int> parse_options(int argc, char** argv, Options& options) {
    const auto status = tool_cli::read_command_line(tool(), argc, argv, option_table(), options,
                                                    [&](const std::string& operand) {
                                                        if (!options.input.empty()) {
                                                            return tool_cli::unexpected(operand);
                                                        }
                                                        options.input = operand;
                                                        return std::string();
                                                    });
    if (status) {
        return status;
    }
    if (options.name.empty() == options.ans_output.empty()) {
        return tool_cli::usage_error(
            tool(), "give --name NAME to pack art or --to-ans OUT.ans to write an image back");
    }
    if (options.input.empty()) {
        return tool_cli::usage_error(tool(), options.ans_output.empty()
                                                 ? "no art: give ART.ans"
                                                 : "no image: give IMAGE.bin");
    }
    return std::nullopt;
}

void remove_outputs(const Options& options) {
    tool_files::remove_file(options.binary_output);
    tool_files::remove_file(options.ans_output);
}

int pack(const Options& options, const std::string& art) {
    const screenpack::ReadResult read =
        screenpack::read_art(art, options.input, options.encoding, pc::code_page_437());
    tool_cli::print_lines(read.errors);
    tool_cli::print_lines(read.warnings);
    if (!read.ok()) {
        remove_outputs(options);
        return 1;
    }
    screenpack::PackFigures figures;
    const std::vector<std::uint8_t> packed = screenpack::pack_screen(read.grid, &figures);
    const std::string bytes(packed.begin(), packed.end());
    if (!tool_files::write_file(options.binary_output, bytes)) {
        return 1;
    }
    if (options.report) {
        std::printf("%s: %zu bytes, %zu cells, rows %d-%d\n", options.name.c_str(), packed.size(),
                    figures.cells, figures.first_row, figures.last_row);
    }
    return 0;
}

int unpack(const Options& options, const std::string& image) {
    if (image.size() > screenpack::MAX_PACKED_BYTES) {
        std::fprintf(stderr, "%s: %zu bytes; a packed screen holds at most %zu\n",
                     options.input.c_str(), image.size(), screenpack::MAX_PACKED_BYTES);
        remove_outputs(options);
        return 1;
    }
    const std::vector<std::uint8_t> packed(image.begin(), image.end());
    const screenpack::WriteResult written = screenpack::write_ans(
        screenpack::unpack_to_grid(packed), pc::code_page_437(), options.utf8_output);
    if (!written.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", options.input.c_str(), written.error.c_str());
        remove_outputs(options);
        return 1;
    }
    return tool_files::write_file(options.ans_output, written.ans) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = parse_options(argc, argv, options)) {
        return *status;
    }
    std::string input;
    if (!tool_files::read_file(options.input, input)) {
        return 1;
    }
    return options.ans_output.empty() ? pack(options, input) : unpack(options, input);
}
