#include "qordox_make/summary.h"

#include <algorithm>
#include <tuple>

#include "contentblock/content_block_writer.h"
#include "data/content_block_format.h"
#include "data/document_image.h"
#include "data/little_endian.h"
#include "qordox_make/farewell_markup.h"

namespace qordox_make {
namespace {

std::string of(std::size_t used, std::size_t capacity, const char* unit) {
    return std::to_string(used) + " of " + std::to_string(capacity) + " " + unit;
}

// "TITLE" by AUTHOR, of whichever the reader's title and the menu art's record hold.
std::string title_and_author(const Content& content) {
    const std::string title = content.title.empty()
                                  ? contentblock::title_of_menu_art(content.menu_record)
                                  : content.title;
    const std::string_view author = qordox::sauce_text(content.menu_record.sauce.author);
    const pc::CodePage& page = code_page_of(content);
    std::string text = title.empty() ? "" : "\"" + page.to_utf8(title) + "\"";
    if (!author.empty()) {
        text += (text.empty() ? "by " : " by ") + page.to_utf8(author);
    }
    return text;
}

// Columns the farewell shows: every '|' of the checked markup starts a code of three bytes
// that takes no column.
std::size_t shown_columns(const std::string& markup) {
    return markup.size() -
           3 * static_cast<std::size_t>(std::count(markup.begin(), markup.end(), '|'));
}

}  // namespace

std::string check_summary(const Inputs& inputs, const Content& content,
                          const std::string& document_reading, const std::string& code_page_from) {
    std::vector<std::string> parts;
    if (std::string named = title_and_author(content); !named.empty()) {
        parts.push_back(std::move(named));
    }
    if (content.code_page != 437) {
        parts.push_back("code page " + std::to_string(content.code_page) +
                        (code_page_from.empty() ? "" : " (" + code_page_from + "'s SAUCE font)"));
    }
    if (inputs.text) {
        const std::size_t lines =
            qordox::read_u16(content.image.data() + qordox::IMAGE_LINE_COUNT_AT);
        const std::string reading = document_reading.empty() ? "" : document_reading + ", ";
        parts.push_back("--text " + *inputs.text + ": " + reading + std::to_string(lines) +
                        " lines, " + of(content.image.size(), qordox::DOCUMENT_CAPACITY, "bytes"));
    }
    for (const auto& [option, path, packed, palette, font] :
         {std::tuple{"--menu ", inputs.menu, &content.menu, &content.menu_palette,
                     &content.menu_font},
          std::tuple{"--exit ", inputs.exit, &content.exit, &content.exit_palette,
                     &content.exit_font}}) {
        if (path) {
            parts.push_back(option + *path + ": packed in " +
                            of(packed->size(), qordox::PACKED_SCREEN_CAPACITY, "bytes") +
                            (palette->has_value() ? ", in its own palette" : "") +
                            (font->empty() ? "" : ", in its own font"));
        }
    }
    if (inputs.farewell) {
        parts.push_back(std::string(FAREWELL_SOURCE) + ": " +
                        of(shown_columns(content.farewell), FAREWELL_MAX_COLUMNS, "columns"));
    }
    std::string line = "all sound:";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        line += (i == 0 ? " " : "; ") + parts[i];
    }
    return line;
}

std::string preview_summary(const std::string& directory, const std::vector<SourceFile>& files,
                            const Pictures& pictures) {
    std::string names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        names += (i == 0 ? "" : i + 1 == files.size() ? " and " : ", ") + files[i].name;
    }
    std::string line = directory + ": wrote " + names;
    if (!pictures.ansilove_found) {
        return line + "; no PNG pictures: ansilove is not installed";
    }
    if (pictures.made.size() == files.size()) {
        return line + ", each with its PNG picture";
    }
    return line + "; ansilove drew " + std::to_string(pictures.made.size()) + " of the " +
           std::to_string(files.size()) + " PNG pictures";
}

}  // namespace qordox_make
