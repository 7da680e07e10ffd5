// contentblock: makes the program's content block from a text file, two .ans screens and a
// farewell line.
//
//   contentblock --text DOC.txt --menu MENU.ans --exit EXIT.ans --farewell MARKUP
//                [--cpp OUT.cpp] [--binary OUT.bin]
//
// --cpp writes the C++ source defining the built-in block, --binary the block's used bytes.
// A document or a screen that breaks a limit fails with "FILE:LINE: what is wrong" on standard
// error, status 1, and no output written.
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "contentblock/block_source.h"
#include "contentblock/content_block_writer.h"
#include "docimage/document_builder.h"
#include "screenpack/ans_reader.h"
#include "screenpack/screen_packer.h"
#include "tool_files.h"

namespace {

struct Options {
    std::string text;
    std::string menu;
    std::string exit;
    std::string farewell;
    bool has_farewell = false;
    std::string cpp_output;
    std::string binary_output;
};

constexpr const char* SYNOPSIS =
    "usage: contentblock --text DOC.txt --menu MENU.ans --exit EXIT.ans --farewell MARKUP\n"
    "                    [--cpp OUT.cpp] [--binary OUT.bin]\n"
    "\n"
    "Makes the program's content block.\n"
    "\n";

using Option = tool_cli::ToolOption<Options>;

const std::vector<Option>& option_table() {
    static const std::vector<Option> table = {
        {"--text", nullptr, "DOC.txt", "the document", tool_cli::keep_value<&Options::text>},
        {"--menu", nullptr, "MENU.ans", "the menu screen", tool_cli::keep_value<&Options::menu>},
        {"--exit", nullptr, "EXIT.ans", "the exit screen", tool_cli::keep_value<&Options::exit>},
        {"--farewell", nullptr, "MARKUP", "the farewell line",
         [](Options& o, const std::string& value) {
             o.has_farewell = true;
             return tool_cli::keep_value<&Options::farewell>(o, value);
         }},
        {"--cpp", nullptr, "OUT.cpp", "write the C++ source defining the built-in block",
         tool_cli::keep_value<&Options::cpp_output>},
        {"--binary", nullptr, "OUT.bin", "write the block's used bytes",
         tool_cli::keep_value<&Options::binary_output>},
    };
    return table;
}

const tool_cli::Tool& tool() {
    static const std::string usage = SYNOPSIS + tool_cli::options_usage(option_table());
    static const tool_cli::Tool tool = {"contentblock", usage.c_str()};
    return tool;
}

// Nothing back when the tool goes on; else the status to exit with.
std::optional<int> parse_options(int argc, char** argv, Options& options) {
    const auto status = tool_cli::read_command_line(
        tool(), argc, argv, option_table(), options,
        [](const std::string& operand) { return tool_cli::unexpected(operand); });
    if (!status && (options.text.empty() || options.menu.empty() || options.exit.empty() ||
                    !options.has_farewell)) {
        return tool_cli::usage_error(tool(), "give --text, --menu, --exit and --farewell");
    }
    return status;
}

bool build_image(const std::string& path, std::vector<std::uint8_t>& image) {
    std::string text;
    if (!tool_files::read_file(path, text)) {
        return false;
    }
    docimage::BuildResult result = docimage::build_document_image(text, path);
    tool_cli::print_lines(result.errors);
    image = std::move(result.image);
    return result.ok();
}

bool pack(const std::string& path, std::vector<std::uint8_t>& packed,
          qordox::ScreenRecord& record) {
    std::string art;
    if (!tool_files::read_file(path, art)) {
        return false;
    }
    const screenpack::ReadResult read =
        screenpack::read_ans(art, path, screenpack::Encoding::automatic, pc::code_page_437());
    tool_cli::print_lines(read.errors);
    if (!read.ok()) {
        return false;
    }
    packed = screenpack::pack_screen(read.grid);
    record = read.record;
    return true;
}

int make_block(const Options& options) {
    contentblock::BlockEntries entries;
    // Each input is read even when an earlier one failed, so that one run reports all errors.
    const bool image_read = build_image(options.text, entries.image);
    const bool menu_read = pack(options.menu, entries.menu, entries.menu_record);
    const bool exit_read = pack(options.exit, entries.exit, entries.exit_record);
    if (!image_read || !menu_read || !exit_read) {
        return 1;
    }
    entries.farewell = options.farewell;
    entries.title = contentblock::title_of_menu_art(entries.menu_record);
    const contentblock::BlockResult result =
        contentblock::build_content_block(entries, contentblock::version_for(entries));
    if (!result.ok()) {
        tool_cli::print_error(tool(), result.error);
        return 1;
    }
    const std::string sources = options.text + ", " + options.menu + ", " + options.exit;
    const std::string bytes(result.block.begin(), result.block.end());
    return tool_files::write_file(options.binary_output, bytes) &&
                   tool_files::write_file(options.cpp_output,
                                          contentblock::block_source(result.block, sources))
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = parse_options(argc, argv, options)) {
        return *status;
    }
    const int status = make_block(options);
    if (status != 0) {
        tool_files::remove_file(options.cpp_output);
        tool_files::remove_file(options.binary_output);
    }
    return status;
}
