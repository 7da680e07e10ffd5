#include "qordox_make/commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "data/content_block_format.h"
#include "platform/code_page.h"

#include "cli.h"
#include "qordox_make/extract.h"
#include "qordox_make/inputs.h"
#include "qordox_make/neutral_screens.h"
#include "qordox_make/output_file.h"
#include "qordox_make/preview.h"
#include "qordox_make/reader_file.h"
#include "qordox_make/summary.h"
#include "qordox_make/targets.h"
#include "qordox_make/web_page.h"
#include "tool_files.h"

namespace qordox_make {
namespace {

constexpr mode_t READER_MODE = 0755;
constexpr mode_t SOURCE_MODE = 0644;
constexpr mode_t WEB_PAGE_MODE = 0644;

int fail(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

std::size_t size_of(const std::vector<std::string_view>& pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    return size;
}

// One line on standard output for a file written, unless --quiet: "PATH: WHAT, N bytes".
void tell_written(const Options& options, const std::string& path, const std::string& what,
                  std::size_t bytes) {
    if (!options.quiet) {
        std::printf("%s: %s, %zu bytes\n", path.c_str(), what.c_str(), bytes);
    }
}

// Windows runs a program only by a name that ends in .exe: the reader is written under the name
// given, and the author told.
void warn_of_missing_suffix(const std::string& output, const std::string& target) {
    const std::string suffix = program_suffix(target);
    std::string name = std::filesystem::path(output).filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!suffix.empty() && !name.ends_with(suffix)) {
        std::fprintf(stderr, "%s: warning: Windows runs a program only by a name ending in %s\n",
                     output.c_str(), suffix.c_str());
    }
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code code;
    return std::filesystem::equivalent(a, b, code) && !code;
}

// A template's program made before screens had palettes cannot show one: refused, as the
// screen would show in the wrong colours. A version-1 template's program knows no bright
// backgrounds, titles or SAUCE records: bright backgrounds are refused (they would show as
// blink), the others left out with a warning.
bool fits_template_version(const std::string& template_path, const ReaderFile& reader) {
    if (reader.content.needs_version_4() && reader.reads_version < qordox::CONTENT_FORMAT_VERSION) {
        fail(template_path + ": this reader shows code page 437 only (it reads content blocks up " +
             "to version " + std::to_string(reader.reads_version) +
             "); give a newer qordox as --template");
        return false;
    }
    if (reader.content.needs_version_3() &&
        reader.reads_version < qordox::CONTENT_FORMAT_VERSION_3) {
        fail(template_path + ": this reader cannot show a screen's own " +
             (reader.content.has_palette() ? "palette" : "font") +
             " (it reads content blocks up to "
             "version " +
             std::to_string(reader.reads_version) + "); give a newer qordox as --template");
        return false;
    }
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
        tool_cli::print_lines(
            {template_path +
             ": warning: this reader's content block is of version 1, which keeps no title "
             "and no SAUCE record"});
    }
    return true;
}

// The target a reader is made for: the one named, else this machine's.
std::string target_of(const Options& options) {
    return options.target.value_or(own_target());
}

// The template the options name: --template, else the target's, which must be there.
bool template_of(const Options& options, const std::string& target, std::string& path) {
    if (options.template_path) {
        path = *options.template_path;
        return true;
    }
    path = default_template(target);
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        fail("qordox-make: there is no template for " + target + " (no " + path + ")");
        return false;
    }
    return true;
}

// Where the neutral screens' title comes from, for a reader of `content` (the template's with
// the inputs over it).
TitleSources title_sources(const Inputs& in, const Content& content, const InputReport& report) {
    TitleSources sources;
    if (in.title) {
        sources.given = content.title;
    }
    if (in.menu) {
        sources.menu_sauce = contentblock::title_of_menu_art(content.menu_record);
    }
    sources.document_title = report.document_title;
    if (in.text && *in.text != "-") {
        sources.document_path = *in.text;
    }
    return sources;
}

// A reader in another code page than its template's must take every entry from the inputs
// (or the plain screens drawn for it): a kept one would show its codes in the wrong glyphs.
// `page_from` names the art whose SAUCE font chose the reader's page, if any.
bool keeps_no_entry_of_another_page(const std::string& template_path, const Inputs& inputs,
                                    const Content& before, const Content& after,
                                    const std::string& page_from) {
    if (before.code_page == after.code_page) {
        return true;
    }
    const struct {
        bool kept;
        const char* what;
        const char* option;
    } entries[] = {
        {!inputs.text && before.image == after.image, "document", "--text"},
        {!inputs.menu && before.menu == after.menu, "menu screen", "--menu"},
        {!inputs.exit && before.exit == after.exit, "exit screen", "--exit"},
        {!inputs.farewell && before.farewell == after.farewell, "farewell line", "--farewell"},
    };
    for (const auto& entry : entries) {
        if (entry.kept) {
            fail(template_path + ": its " + entry.what + " is in code page " +
                 std::to_string(before.code_page) + ", not the reader's " +
                 std::to_string(after.code_page) +
                 (page_from.empty() ? "" : " (" + page_from + "'s SAUCE font names it)") +
                 "; give " + entry.option + " too");
            return false;
        }
    }
    return true;
}

// The template with the inputs put over its content, as a new block of its capacity. A
// template chosen by --target must be a reader for that target. The warnings are told when
// `warn` is set (once, where several readers are made from the same inputs).
bool new_block(const Options& options, const std::string& target, ReaderFile& reader,
               std::vector<std::uint8_t>& block, bool warn = true) {
    std::string template_path, error;
    if (!template_of(options, target, template_path)) {
        return false;
    }
    if (!load_reader(template_path, reader, error)) {
        fail(error);
        return false;
    }
    if (options.target && reader.target != target) {
        fail(template_path + ": is a reader for " +
             (reader.target.empty() ? "another machine" : reader.target) + ", not for " + target);
        return false;
    }
    const Content template_content = reader.content;
    const InputReport report = read_inputs(options.inputs, reader.content);
    tool_cli::print_lines(report.errors);
    if (warn) {
        tool_cli::print_lines(report.warnings);
    }
    if (!report.ok()) {
        return false;
    }
    std::vector<std::string> errors;
    const bool keeps_title = reader.block_version != qordox::CONTENT_FORMAT_VERSION_1;
    draw_neutral_screens(options.inputs,
                         neutral_title(title_sources(options.inputs, reader.content, report),
                                       code_page_of(reader.content)),
                         keeps_title, reader.content, errors);
    tool_cli::print_lines(errors);
    if (!errors.empty() || !fits_template_version(template_path, reader) ||
        !keeps_no_entry_of_another_page(template_path, options.inputs, template_content,
                                        reader.content, report.code_page_from)) {
        return false;
    }
    // Written in the template's version, unless a code page, a palette or a font needs a newer.
    const std::uint32_t needed = reader.content.needs_version_4() ? qordox::CONTENT_FORMAT_VERSION
                                 : reader.content.needs_version_3()
                                     ? qordox::CONTENT_FORMAT_VERSION_3
                                     : 0;
    const std::uint32_t version = std::max(reader.block_version, needed);
    if (!block_of_content(reader.content, version, reader.block_size, block, error)) {
        fail("qordox-make: " + error);
        return false;
    }
    return true;
}

// Every file written, or none and an error told; each told as `what` (unless empty).
bool write_files(const Options& options, const std::vector<SourceFile>& files,
                 const std::string& what) {
    const std::string& directory = options.directory;
    std::vector<OutputFile> outputs;
    for (const SourceFile& file : files) {
        outputs.push_back(
            {(std::filesystem::path(directory) / file.name).string(), {file.bytes}, SOURCE_MODE});
    }
    std::string error;
    if (!write_outputs_in(directory, outputs, error)) {
        fail(error);
        return false;
    }
    for (std::size_t i = 0; i < files.size() && !what.empty(); ++i) {
        tell_written(options, outputs[i].path, what, files[i].bytes.size());
    }
    return true;
}

// The installed browser build's page; false with the error told.
bool read_web_page(std::string& page) {
    const std::string page_path = default_web_page();
    std::error_code code;
    if (!std::filesystem::is_regular_file(page_path, code)) {
        fail("qordox-make: the web build is not installed (no " + page_path + ")");
        return false;
    }
    std::string error;
    if (!tool_files::read_regular_file(page_path, {MAX_READER_BYTES, "a web page"}, page, error)) {
        fail(error);
        return false;
    }
    return true;
}

// The page with the block made for `reader` in it, titled with its title; false with the error
// told. A page whose program is older than the block is refused: it would show only that its
// content is damaged.
bool web_page_with(const std::string& page, const std::vector<std::uint8_t>& block,
                   const ReaderFile& reader, std::string& html) {
    const std::uint32_t reads = web_page_reads_version(page);
    if (reads != 0 && reads < block_version(block.data())) {
        fail(default_web_page() + ": this browser build reads content blocks up to version " +
             std::to_string(reads) + ", older than the reader's " +
             std::to_string(block_version(block.data())) +
             "; install the browser build of this qordox (make web)");
        return false;
    }
    std::string error;
    if (!web_reader(page, block, code_page_of(reader.content).to_utf8(reader.content.title), html,
                    error)) {
        fail(default_web_page() + ": " + error);
        return false;
    }
    return true;
}

// The reader as one HTML file: the installed browser build's page with the new block in it.
int make_web_reader(const Options& options) {
    std::string page, html, error;
    if (!read_web_page(page)) {
        return 1;
    }
    ReaderFile reader;
    std::vector<std::uint8_t> block;
    if (!new_block(options, own_target(), reader, block) ||
        !web_page_with(page, block, reader, html)) {
        return 1;
    }
    if (!write_output(*options.output, html, WEB_PAGE_MODE, error)) {
        return fail(error);
    }
    tell_written(options, *options.output, "web reader", html.size());
    return 0;
}

// The name of each reader --target all writes into `directory`: --name, else the directory's
// own name, and the target ("manual/manual-linux-arm64", "manual/manual-windows-x86_64.exe").
std::string reader_name(const Options& options) {
    if (options.name) {
        return *options.name;
    }
    const std::string& directory = *options.output;
    std::filesystem::path path = std::filesystem::absolute(directory).lexically_normal();
    if (path.filename().empty()) {
        path = path.parent_path();
    }
    const std::string name = path.filename().string();
    return name.empty() ? "reader" : name;
}

// A reader for every target and the web page, into one directory, from the same inputs: all
// are written, or none (and no directory made) when a template is missing, an input is wrong
// or a file cannot be written.
int make_all_readers(const Options& options) {
    const std::string& directory = *options.output;
    const std::filesystem::path base = std::filesystem::path(directory) / reader_name(options);
    std::string page, html, error;
    if (!read_web_page(page)) {
        return 1;
    }
    std::vector<ReaderFile> readers(reader_targets().size());
    std::vector<std::vector<std::uint8_t>> blocks(readers.size());
    for (std::size_t i = 0; i < readers.size(); ++i) {
        if (!new_block(options, reader_targets()[i], readers[i], blocks[i], i == 0)) {
            return 1;
        }
    }
    if (!web_page_with(page, blocks[0], readers[0], html)) {
        return 1;
    }
    std::vector<OutputFile> outputs;
    for (std::size_t i = 0; i < readers.size(); ++i) {
        const std::string& target = reader_targets()[i];
        outputs.push_back({base.string() + "-" + target + program_suffix(target),
                           readers[i].with_block(blocks[i]), READER_MODE});
    }
    outputs.push_back({base.string() + ".html", {html}, WEB_PAGE_MODE});
    if (!write_outputs_in(directory, outputs, error)) {
        return fail(error);
    }
    for (std::size_t i = 0; i < readers.size(); ++i) {
        tell_written(options, outputs[i].path, reader_targets()[i] + " reader",
                     size_of(outputs[i].pieces));
    }
    tell_written(options, base.string() + ".html", "web reader", html.size());
    return 0;
}

}  // namespace

int make_reader(const Options& options) {
    if (options.web) {
        return make_web_reader(options);
    }
    if (options.target == "all") {
        return make_all_readers(options);
    }
    const std::string& output = *options.output;
    const std::string target = target_of(options);
    std::string template_path;
    if (!template_of(options, target, template_path)) {
        return 1;
    }
    if (same_file(output, template_path)) {
        return fail(output + ": is the template itself; write the new reader to another file");
    }
    ReaderFile reader;
    std::vector<std::uint8_t> block;
    if (!new_block(options, target, reader, block)) {
        return 1;
    }
    warn_of_missing_suffix(output, reader.target);
    std::string error;
    const std::vector<std::string_view> pieces = reader.with_block(block);
    if (!write_output(output, pieces, READER_MODE, error)) {
        return fail(error);
    }
    tell_written(options, output, reader.target.empty() ? "reader" : reader.target + " reader",
                 size_of(pieces));
    return 0;
}

int check_inputs(const Options& options) {
    Content content;
    const InputReport report = read_inputs(options.inputs, content);
    tool_cli::print_lines(report.errors);
    tool_cli::print_lines(report.warnings);
    if (!report.ok()) {
        return 1;
    }
    if (content.title.empty() && !options.inputs.menu) {
        // A reader made from the built-in one takes its plain screens' title.
        content.title =
            neutral_title(title_sources(options.inputs, content, report), code_page_of(content));
    }
    std::printf("%s\n", check_summary(options.inputs, content, report.document_reading,
                                      report.code_page_from)
                            .c_str());
    return 0;
}

int extract_reader(const Options& options) {
    Content content;
    std::string error;
    if (!load_content(options.reader, content, error)) {
        return fail(error);
    }
    const ExtractResult extracted = extract_sources(content);
    if (!extracted.ok()) {
        return fail(options.reader + ": " + extracted.error);
    }
    tool_cli::print_lines(extracted.warnings);
    if (!write_files(options, extracted.files, "from " + options.reader)) {
        return 1;
    }
    if (content.code_page != 437 && !options.quiet) {
        std::printf("%s: in code page %u: make a reader of these files with --code-page %u\n",
                    options.reader.c_str(), content.code_page, content.code_page);
    }
    return 0;
}

int preview_reader(const Options& options) {
    ReaderFile reader;
    std::vector<std::uint8_t> block;
    if (!new_block(options, own_target(), reader, block)) {
        return 1;
    }
    const PreviewResult preview = preview_screens(block);
    if (!preview.ok()) {
        return fail("qordox-make: " + preview.error);
    }
    if (!write_files(options, preview.files, "")) {  // the summary below names them
        return 1;
    }
    const Pictures pictures = render_pictures(options.directory, preview);
    if (!options.quiet) {
        std::printf("%s\n", preview_summary(options.directory, preview.files, pictures).c_str());
    }
    return 0;
}

}  // namespace qordox_make
