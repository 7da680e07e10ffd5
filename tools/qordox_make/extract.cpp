#include "qordox_make/extract.h"

#include <cstring>

#include "data/document_image.h"
#include "data/little_endian.h"
#include "qordox_make/farewell_markup.h"
#include "screenpack/ans_reader.h"
#include "screenpack/ans_writer.h"
#include "screenpack/packed_grid.h"
#include "screenpack/screen_packer.h"
#include "screenpack/xbin_writer.h"

namespace qordox_make {
namespace {

bool packs_back_to(const std::string& ans, const std::vector<std::uint8_t>& packed,
                   const qordox::ScreenRecord& record, const pc::CodePage& page) {
    const screenpack::ReadResult read =
        screenpack::read_ans(ans, "", screenpack::Encoding::automatic, page);
    return read.ok() && screenpack::pack_screen(read.grid) == packed && read.record == record;
}

// The screen as .ans with its record (the SAUCE record the art had, and bright backgrounds):
// the bytes of `page`, the reader's code page, when that packs back to the same bytes, else
// UTF-8 (which holds every character but 0). A screen packed another way than qordox-make
// packs it still shows the same, with a warning that its block's bytes will differ.
bool screen_source(const std::vector<std::uint8_t>& packed, const qordox::ScreenRecord& record,
                   const pc::CodePage& page, SourceFile& file, std::vector<std::string>& warnings,
                   std::string& error) {
    const screenpack::ArtGrid grid = screenpack::unpack_to_grid(packed);
    std::string first_written;
    for (const bool utf8 : {false, true}) {
        const screenpack::WriteResult written = screenpack::write_ans(grid, page, utf8, record);
        if (!written.error.empty()) {
            error = file.name + ": " + written.error;
            continue;
        }
        if (packs_back_to(written.ans, packed, record, page)) {
            file.bytes = written.ans;
            error.clear();
            return true;
        }
        first_written = first_written.empty() ? written.ans : first_written;
    }
    if (first_written.empty()) {
        return false;
    }
    error.clear();
    file.bytes = first_written;
    warnings.push_back(file.name +
                       ": warning: the reader's screen was packed in another way; this art "
                       "shows the same screen, but a reader made from it has other bytes");
    return true;
}

// A screen of its own palette or font as an XBin, the form that keeps them.
SourceFile xbin_screen_source(const char* name, const std::vector<std::uint8_t>& packed,
                              const qordox::ScreenRecord& record,
                              const std::optional<pc::Palette>& palette,
                              const std::vector<std::uint8_t>& font) {
    return {std::string(name) + ".xb",
            screenpack::write_xbin(screenpack::unpack_to_grid(packed), palette, record, font)};
}

bool screen_source(const char* name, const std::vector<std::uint8_t>& packed,
                   const qordox::ScreenRecord& record, const std::optional<pc::Palette>& palette,
                   const std::vector<std::uint8_t>& font, const pc::CodePage& page,
                   SourceFile& file, std::vector<std::string>& warnings, std::string& error) {
    if (palette || !font.empty()) {
        file = xbin_screen_source(name, packed, record, palette, font);
        return true;
    }
    file = SourceFile{std::string(name) + ".ans", ""};
    return screen_source(packed, record, page, file, warnings, error);
}

}  // namespace

std::string document_text(const std::vector<std::uint8_t>& image, const pc::CodePage& page) {
    const std::size_t line_count = qordox::read_u16(image.data() + qordox::IMAGE_LINE_COUNT_AT);
    const std::size_t table = qordox::read_u32(image.data() + qordox::IMAGE_TABLE_OFFSET_AT);
    std::string text;
    for (std::size_t k = 0; k < line_count; ++k) {
        const std::size_t start = qordox::read_u32(image.data() + table + 4 * k);
        const auto* first = reinterpret_cast<const char*>(image.data()) + start;
        text += page.to_utf8(std::string_view(first, strnlen(first, image.size() - start)));
        text += '\n';
    }
    return text;
}

ExtractResult extract_sources(const Content& content) {
    ExtractResult result;
    SourceFile menu;
    SourceFile exit;
    const pc::CodePage& page = code_page_of(content);
    if (!screen_source("menu", content.menu, content.menu_record, content.menu_palette,
                       content.menu_font, page, menu, result.warnings, result.error) ||
        !screen_source("exit", content.exit, content.exit_record, content.exit_palette,
                       content.exit_font, page, exit, result.warnings, result.error)) {
        return result;
    }
    result.files.push_back({"document.txt", document_text(content.image, page)});
    result.files.push_back(std::move(menu));
    result.files.push_back(std::move(exit));
    result.files.push_back({"farewell.txt", farewell_to_utf8(content.farewell, page) + "\n"});
    result.files.push_back({"title.txt", page.to_utf8(content.title) + "\n"});
    return result;
}

}  // namespace qordox_make
