// screenpack: ANSI art (.ans) <-> PackedScreen.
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

constexpr tool_cli::Tool TOOL = {
    "screenpack",
    "usage: screenpack --name NAME [--binary OUT.bin] [--report] [--encoding utf8|cp437] "
    "ART.ans\n"
    "       screenpack --to-ans OUT.ans [--utf8] IMAGE.bin\n"
    "\n"
    "Packs ANSI art into the program's packed screen (--binary writes its bytes, --report\n"
    "prints its figures under NAME), or writes a packed screen back as ANSI art (code page\n"
    "437, or UTF-8 with --utf8).\n"};

std::string apply(const tool_cli::Argument& argument, Options& options) {
    const std::string& option = argument.text;
    if (argument.kind == tool_cli::Argument::Kind::operand) {
        if (!options.input.empty()) {
            return tool_cli::unexpected(argument.text);
        }
        options.input = argument.text;
    } else if (option == "--name") {
        options.name = argument.value;
    } else if (option == "--binary") {
        options.binary_output = argument.value;
    } else if (option == "--to-ans") {
        options.ans_output = argument.value;
    } else if (option == "--encoding") {
        if (argument.value != "utf8" && argument.value != "cp437") {
            return "unknown encoding '" + argument.value + "': give utf8 or cp437";
        }
        options.encoding =
            argument.value == "utf8" ? screenpack::Encoding::utf8 : screenpack::Encoding::cp437;
    } else if (option == "--report") {
        options.report = true;
    } else {
        options.utf8_output = true;
    }
    return "";
}

// Nothing back when the tool goes on; else the status to exit with.
std::optional<int> parse_options(int argc, char** argv, Options& options) {
    const auto status = tool_cli::read_command_line(
        TOOL, argc, argv,
        {{"--name", true},
         {"--binary", true},
         {"--to-ans", true},
         {"--encoding", true},
         {"--report", false},
         {"--utf8", false}},
        [&](const tool_cli::Argument& argument) { return apply(argument, options); });
    if (status) {
        return status;
    }
    if (options.name.empty() == options.ans_output.empty()) {
        return tool_cli::usage_error(
            TOOL, "give --name NAME to pack art or --to-ans OUT.ans to write an image back");
    }
    if (options.input.empty()) {
        return tool_cli::usage_error(
            TOOL, options.ans_output.empty() ? "no art: give ART.ans" : "no image: give IMAGE.bin");
    }
    return std::nullopt;
}

void remove_outputs(const Options& options) {
    tool_files::remove_file(options.binary_output);
    tool_files::remove_file(options.ans_output);
}

int pack(const Options& options, const std::string& art) {
    const screenpack::ReadResult read = screenpack::read_ans(art, options.input, options.encoding);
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
    const screenpack::WriteResult written =
        screenpack::write_ans(screenpack::unpack_to_grid(packed), options.utf8_output);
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
