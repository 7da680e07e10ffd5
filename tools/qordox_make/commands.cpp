#include "qordox_make/commands.h"

#include <cstdio>
#include <filesystem>

#include "data/content_block_format.h"

#include "qordox_make/extract.h"
#include "qordox_make/inputs.h"
#include "qordox_make/output_file.h"
#include "qordox_make/preview.h"
#include "qordox_make/reader_file.h"
#include "qordox_make/web_page.h"
#include "tool_files.h"

namespace qordox_make {
namespace {

constexpr mode_t READER_MODE = 0755;
constexpr mode_t SOURCE_MODE = 0644;
constexpr mode_t WEB_PAGE_MODE = 0644;

void print(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

int fail(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code code;
    return std::filesystem::equivalent(a, b, code) && !code;
}

// A version-1 template's program knows no bright backgrounds, titles or SAUCE records: bright
// backgrounds are refused (they would show as blink), the others left out with a warning.
bool fits_template_version(const std::string& template_path, const ReaderFile& reader) {
    if (reader.block_version != qordox::CONTENT_FORMAT_VERSION_1) {
        return true;
    }
    const Content& content = reader.content;
    if (content.menu_record.bright_backgrounds || content.exit_record.bright_backgrounds) {
        fail(template_path +
             ": this reader cannot show bright backgrounds (its content block is of version "
             "1); give a newer qordox as --template");
        return false;
    }
    if (content.menu_record.has_sauce || content.exit_record.has_sauce || !content.title.empty()) {
        print({template_path +
               ": warning: this reader's content block is of version 1, which keeps no title "
               "and no SAUCE record"});
    }
    return true;
}

// The template with the inputs put over its content, as a new block of its capacity.
bool new_block(const Options& options, ReaderFile& reader, std::vector<std::uint8_t>& block) {
    const std::string template_path = options.template_path.value_or(default_template());
    std::string error;
    if (!load_reader(template_path, reader, error)) {
        fail(error);
        return false;
    }
    const InputReport report = read_inputs(options.inputs, reader.content);
    print(report.errors);
    print(report.warnings);
    if (!report.ok() || !fits_template_version(template_path, reader)) {
        return false;
    }
    if (!block_of_content(reader.content, reader.block_version, reader.block_size, block, error)) {
        fail("qordox-make: " + error);
        return false;
    }
    return true;
}

// Every file written, or none and an error told.
bool write_files(const std::string& directory, const std::vector<SourceFile>& files) {
    std::error_code code;
    std::filesystem::create_directories(directory, code);
    if (code) {
        fail(directory + ": cannot create the directory: " + code.message());
        return false;
    }
    std::vector<OutputFile> outputs;
    for (const SourceFile& file : files) {
        outputs.push_back({(std::filesystem::path(directory) / file.name).string(), {file.bytes}});
    }
    std::string error;
    if (!write_outputs(outputs, SOURCE_MODE, error)) {
        fail(error);
        return false;
    }
    return true;
}

// The reader as one HTML file: the installed browser build's page with the new block in it.
int make_web_reader(const Options& options) {
    const std::string page_path = default_web_page();
    std::error_code code;
    if (!std::filesystem::is_regular_file(page_path, code)) {
        return fail("qordox-make: the web build is not installed (no " + page_path + ")");
    }
    std::string page;
    if (!tool_files::read_file(page_path, page)) {
        return 1;
    }
    ReaderFile reader;
    std::vector<std::uint8_t> block;
    if (!new_block(options, reader, block)) {
        return 1;
    }
    std::string html, error;
    if (!web_reader(page, block, html, error)) {
        return fail(page_path + ": " + error);
    }
    if (!write_output(*options.output, html, WEB_PAGE_MODE, error)) {
        return fail(error);
    }
    return 0;
}

}  // namespace

int make_reader(const Options& options) {
    if (options.web) {
        return make_web_reader(options);
    }
    const std::string& output = *options.output;
    const std::string template_path = options.template_path.value_or(default_template());
    if (same_file(output, template_path)) {
        return fail(output + ": is the template itself; write the new reader to another file");
    }
    ReaderFile reader;
    std::vector<std::uint8_t> block;
    if (!new_block(options, reader, block)) {
        return 1;
    }
    std::string error;
    if (!write_output(output, reader.with_block(block), READER_MODE, error)) {
        return fail(error);
    }
    return 0;
}

int check_inputs(const Options& options) {
    Content content;
    const InputReport report = read_inputs(options.inputs, content);
    print(report.errors);
    print(report.warnings);
    return report.ok() ? 0 : 1;
}

int extract_reader(const Options& options) {
    ReaderFile reader;
    std::string error;
    if (!load_reader(options.reader, reader, error)) {
        return fail(error);
    }
    const ExtractResult extracted = extract_sources(reader.content);
    if (!extracted.ok()) {
        return fail(options.reader + ": " + extracted.error);
    }
    print(extracted.warnings);
    return write_files(options.directory, extracted.files) ? 0 : 1;
}

int preview_reader(const Options& options) {
    ReaderFile reader;
    std::vector<std::uint8_t> block;
    if (!new_block(options, reader, block)) {
        return 1;
    }
    const PreviewResult preview = preview_screens(block);
    if (!preview.ok()) {
        return fail("qordox-make: " + preview.error);
    }
    if (!write_files(options.directory, preview.files)) {
        return 1;
    }
    render_pictures(options.directory, preview.files);
    return 0;
}

}  // namespace qordox_make
