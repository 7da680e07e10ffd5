#include "qordox_make/inputs.h"

#include <algorithm>

#include "data/document_image.h"
#include "docimage/document_builder.h"
#include "qordox_make/art_code_page.h"
#include "qordox_make/art_input.h"
#include "qordox_make/document_input.h"
#include "qordox_make/farewell_markup.h"
#include "qordox_make/menu_check.h"
#include "qordox_make/title_text.h"
#include "source_errors.h"
#include "tool_files.h"

namespace qordox_make {
namespace {

constexpr tool_files::ReadLimit ART_LIMIT{ART_LIMIT_BYTES, "a piece of art"};
constexpr tool_files::ReadLimit DOCUMENT_LIMIT{docimage::MAX_SOURCE_BYTES, "a document"};

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// A source's name in errors and warnings: its path, or what "-" reads.
std::string source_name(const std::string& path) {
    return path == "-" ? tool_files::STANDARD_INPUT : path;
}

bool read_source(const std::string& path, tool_files::ReadLimit limit, std::string& contents,
                 InputReport& report) {
    std::string error;
    if (!(path == "-" ? tool_files::read_standard_input(limit, contents, error)
                      : tool_files::read_regular_file(path, limit, contents, error))) {
        report.errors.push_back(error);
        return false;
    }
    return true;
}

// The document's own title (its SAUCE title or first Markdown heading), kept for the reader's
// title when nothing else gives one.
void read_document(const Inputs& inputs, const pc::CodePage& page, Content& content,
                   InputReport& report, std::string& document_title) {
    std::string bytes;
    if (!read_source(*inputs.text, DOCUMENT_LIMIT, bytes, report)) {
        return;
    }
    DocumentRead read = qordox_make::read_document(bytes, source_name(*inputs.text), inputs, page);
    append(report.errors, read.errors);
    append(report.warnings, read.warnings);
    report.document_reading = read.reading;
    if (read.errors.empty() && read.line_count < qordox::VIEWER_PAGE_ROWS) {
        report.warnings.push_back(
            source_name(*inputs.text) + ": warning: the document has " +
            std::to_string(read.line_count) + " lines, fewer than the viewer's " +
            std::to_string(qordox::VIEWER_PAGE_ROWS) +
            " rows: below its last line the menu's art stays in view (add empty lines to fill "
            "the page)");
    }
    content.image = std::move(read.image);
    report.document_title = read.title;
    document_title = std::move(read.title);
}

// A piece of art's file, read before the others: its SAUCE font may choose the reader's page.
// None when it is not given or cannot be read (told in the report).
std::optional<std::string> art_bytes(const std::optional<std::string>& path, InputReport& report) {
    std::string bytes;
    if (!path || !read_source(*path, ART_LIMIT, bytes, report)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<ArtPiece> art_piece(const std::optional<std::string>& path,
                                  const std::optional<std::string>& bytes) {
    return bytes ? std::optional(ArtPiece{source_name(*path), *bytes}) : std::nullopt;
}

// The art's 25-row window read and packed with its record; `art` is left as read, for checks
// of its own.
void read_art(const std::string& path, const std::string& bytes, const std::string& from_option,
              std::optional<int> from, const Inputs& inputs, const pc::CodePage& page,
              std::vector<std::uint8_t>& packed, qordox::ScreenRecord& record,
              std::optional<pc::Palette>& palette, std::vector<std::uint8_t>& font,
              screenpack::ArtGrid& art, InputReport& report) {
    ArtInput input =
        read_art_input(bytes, source_name(path), from_option, from, page, !inputs.strict);
    append(report.errors, input.errors);
    append(report.warnings, input.warnings);
    if (!input.ok()) {
        return;
    }
    art = input.grid;
    packed = std::move(input.packed);
    record = input.record;
    palette = input.palette;
    font = std::move(input.font);
}

// One warning for the art whose own font is kept: only the page and the preview draw glyphs of
// their own.
void warn_of_fonts(const Inputs& inputs, const Content& content, InputReport& report) {
    std::string files;
    for (const auto& [path, font] :
         {std::pair{inputs.menu, &content.menu_font}, std::pair{inputs.exit, &content.exit_font}}) {
        if (path && !font->empty()) {
            files += (files.empty() ? "" : " and ") + source_name(*path);
        }
    }
    if (!files.empty()) {
        report.warnings.push_back(
            files +
            ": warning: the art's own font is shown by the web page (--web) and "
            "--preview; terminals and the Windows console show code page " +
            std::to_string(content.code_page) + "'s glyphs");
    }
}

}  // namespace

InputReport read_inputs(const Inputs& inputs, Content& content) {
    InputReport report;
    const std::optional<std::string> menu_bytes = art_bytes(inputs.menu, report);
    const std::optional<std::string> exit_bytes = art_bytes(inputs.exit, report);
    const ArtPageChoice choice = choose_art_code_page(
        inputs.code_page ? pc::find_code_page(*inputs.code_page) : nullptr, code_page_of(content),
        art_piece(inputs.menu, menu_bytes), art_piece(inputs.exit, exit_bytes));
    append(report.warnings, choice.warnings);
    report.code_page_from = choice.chosen_by;
    const pc::CodePage& page = *choice.page;
    content.code_page = page.number;
    if (inputs.encoding == TextEncoding::code_page && inputs.encoding_page != page.number) {
        report.errors.push_back(
            "qordox-make: --encoding cp" + std::to_string(inputs.encoding_page) +
            " reads the document in another code page than the reader's " +
            std::to_string(page.number) +
            (choice.chosen_by.empty() ? "" : " (" + choice.chosen_by + "'s SAUCE font names it)") +
            "; give --encoding cp" + std::to_string(page.number) + " or --code-page " +
            std::to_string(inputs.encoding_page));
        return report;
    }
    std::string document_title;
    if (inputs.text) {
        read_document(inputs, page, content, report, document_title);
    }
    screenpack::ArtGrid art;
    if (menu_bytes) {
        const std::size_t errors_before = report.errors.size();
        read_art(*inputs.menu, *menu_bytes, "--menu-from", inputs.menu_from, inputs, page,
                 content.menu, content.menu_record, content.menu_palette, content.menu_font, art,
                 report);
        content.title = contentblock::title_of_menu_art(content.menu_record);
        if (report.errors.size() == errors_before) {
            append(report.warnings, menu_warnings(art, source_name(*inputs.menu)));
        }
    }
    if (exit_bytes) {
        read_art(*inputs.exit, *exit_bytes, "--exit-from", inputs.exit_from, inputs, page,
                 content.exit, content.exit_record, content.exit_palette, content.exit_font, art,
                 report);
    }
    warn_of_fonts(inputs, content, report);
    if (inputs.farewell) {
        FarewellResult farewell = farewell_from_utf8(*inputs.farewell, page);
        append(report.errors, farewell.errors);
        content.farewell = std::move(farewell.markup);
    }
    // Given, the title holds over the one the menu art brought, and that over the document's.
    if (!document_title.empty() && !inputs.title && (!inputs.menu || content.title.empty())) {
        content.title = document_title;
    }
    if (inputs.title) {
        TitleResult title = title_from_utf8(*inputs.title, page);
        append(report.errors, title.errors);
        content.title = std::move(title.title);
    }
    tool_source::limit_lines(report.errors);
    return report;
}

}  // namespace qordox_make
