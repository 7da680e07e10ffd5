// contentblock: makes the program's content block from a text file, two .ans screens and a
// farewell line.
//
//   contentblock --text DOC.txt --menu MENU.ans --exit EXIT.ans --farewell MARKUP
//                [--cpp OUT.cpp] [--binary OUT.bin]
//
// --cpp writes the C++ source defining the built-in block, --binary the block's used bytes.
// A document or a screen that breaks a limit fails with "FILE:LINE: what is wrong" on standard
// error, status 1, and no output written.
#include <cstdio>
#include <string>
#include <vector>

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

constexpr const char* USAGE =
    "usage: contentblock --text DOC.txt --menu MENU.ans --exit EXIT.ans --farewell MARKUP\n"
    "                    [--cpp OUT.cpp] [--binary OUT.bin]\n";

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const std::string value = argv[i + 1];
        if (arg == "--text") {
            options.text = value;
        } else if (arg == "--menu") {
            options.menu = value;
        } else if (arg == "--exit") {
            options.exit = value;
        } else if (arg == "--farewell") {
            options.farewell = value;
            options.has_farewell = true;
        } else if (arg == "--cpp") {
            options.cpp_output = value;
        } else if (arg == "--binary") {
            options.binary_output = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !options.text.empty() && !options.menu.empty() &&
           !options.exit.empty() && options.has_farewell;
}

void print_errors(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
}

bool build_image(const std::string& path, std::vector<std::uint8_t>& image) {
    std::string text;
    if (!tool_files::read_file(path, text)) {
        return false;
    }
    docimage::BuildResult result = docimage::build_document_image(text, path);
    print_errors(result.errors);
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
        screenpack::read_ans(art, path, screenpack::Encoding::automatic);
    print_errors(read.errors);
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
    const contentblock::BlockResult result = contentblock::build_content_block(entries);
    if (!result.ok()) {
        std::fprintf(stderr, "contentblock: %s\n", result.error.c_str());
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
    if (!parse_options(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const int status = make_block(options);
    if (status != 0) {
        tool_files::remove_file(options.cpp_output);
        tool_files::remove_file(options.binary_output);
    }
    return status;
}
