#include "contentblock/content_block_writer.h"

#include <algorithm>
#include <cstring>

#include "data/content_block_format.h"
#include "data/content_check.h"
#include "data/document_image.h"
#include "data/little_endian.h"
#include "data/screen_palette.h"
#include "platform/code_page.h"

namespace contentblock {
namespace {

using qordox::ContentEntry;

void put_u32(std::vector<std::uint8_t>& block, std::size_t at, std::uint32_t value) {
    qordox::write_u32(block.data() + at, value);
}

// Appends an entry at the next multiple of the alignment and records it in the table.
void append_entry(std::vector<std::uint8_t>& block, ContentEntry entry, const std::uint8_t* data,
                  std::size_t length, std::size_t trailing_zeros) {
    while (block.size() % qordox::CONTENT_ENTRY_ALIGN != 0) {
        block.push_back(0);
    }
    const std::size_t row = qordox::content_entry_row_at(entry);
    put_u32(block, row, static_cast<std::uint32_t>(block.size()));
    put_u32(block, row + 4, static_cast<std::uint32_t>(length));
    block.insert(block.end(), data, data + length);
    block.insert(block.end(), trailing_zeros, 0);
}

void append_bytes(std::vector<std::uint8_t>& block, ContentEntry entry,
                  const std::vector<std::uint8_t>& bytes) {
    append_entry(block, entry, bytes.data(), bytes.size(), 0);
}

// A text entry, followed by its NUL.
void append_text(std::vector<std::uint8_t>& block, ContentEntry entry, const std::string& text) {
    append_entry(block, entry, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), 1);
}

void append_record(std::vector<std::uint8_t>& block, ContentEntry entry,
                   const qordox::ScreenRecord& record) {
    std::uint8_t bytes[qordox::SCREEN_RECORD_SIZE];
    qordox::write_screen_record(record, bytes);
    append_entry(block, entry, bytes, sizeof bytes, 0);
}

// A palette entry: empty for none.
void append_palette(std::vector<std::uint8_t>& block, ContentEntry entry,
                    const std::optional<pc::Palette>& palette) {
    std::uint8_t bytes[qordox::SCREEN_PALETTE_SIZE];
    if (palette) {
        qordox::write_screen_palette(*palette, bytes);
    }
    append_entry(block, entry, bytes, palette ? sizeof bytes : 0, 0);
}

// A font entry: empty for none.
void append_font(std::vector<std::uint8_t>& block, ContentEntry entry,
                 const std::vector<std::uint8_t>& font) {
    append_bytes(block, entry, font);
}

// A code page entry: the page's number, the characters of its upper half, its case pairs.
std::vector<std::uint8_t> code_page_entry(const pc::CodePage& page) {
    std::vector<std::uint8_t> bytes(qordox::CODE_PAGE_SIZE, 0);
    const auto put_u16 = [&bytes](std::size_t at, unsigned value) {
        bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    put_u16(0, page.number);
    for (std::size_t code = 128; code < 256; ++code) {
        put_u16(qordox::CODE_PAGE_GLYPHS_AT + 2 * (code - 128), page.glyphs[code]);
    }
    for (std::size_t i = 0; i < qordox::CODE_PAGE_PAIRS && i < page.case_pairs.size(); ++i) {
        bytes[qordox::CODE_PAGE_PAIRS_AT + 2 * i] = page.case_pairs[i].letter;
        bytes[qordox::CODE_PAGE_PAIRS_AT + 2 * i + 1] = page.case_pairs[i].capital;
    }
    return bytes;
}

void put_header(std::vector<std::uint8_t>& block, std::uint32_t version) {
    for (std::uint32_t i = 0; i < qordox::CONTENT_MAGIC_LENGTH; ++i) {
        block[i] = qordox::content_magic_byte(i);
    }
    put_u32(block, qordox::CONTENT_VERSION_AT, version);
    put_u32(block, qordox::CONTENT_USED_LENGTH_AT, static_cast<std::uint32_t>(block.size()));
    put_u32(block, qordox::CONTENT_ENTRY_COUNT_AT, qordox::content_entry_count(version));
    put_u32(block, qordox::CONTENT_CRC_AT,
            qordox::content_block_crc(block.data(), static_cast<std::uint32_t>(block.size())));
}

std::string text_error(const char* name, const std::string& text, std::size_t capacity) {
    if (text.size() > capacity) {
        return std::string(name) + " of " + std::to_string(text.size()) + " bytes, over " +
               std::to_string(capacity);
    }
    if (text.find('\0') != std::string::npos) {
        return std::string(name) + " holds a NUL";
    }
    return "";
}

// The limits that keep every entry, and so the block, within its capacity, and what a block
// of `version` cannot hold.
std::string entries_error(const BlockEntries& entries, std::uint32_t version) {
    if (entries.image.size() > static_cast<std::size_t>(qordox::DOCUMENT_CAPACITY)) {
        return "document image of " + std::to_string(entries.image.size()) + " bytes, over " +
               std::to_string(qordox::DOCUMENT_CAPACITY);
    }
    for (const auto* screen : {&entries.menu, &entries.exit}) {
        if (screen->size() > qordox::PACKED_SCREEN_CAPACITY) {
            return std::string(screen == &entries.menu ? "menu" : "exit") + " screen of " +
                   std::to_string(screen->size()) + " bytes, over " +
                   std::to_string(qordox::PACKED_SCREEN_CAPACITY);
        }
    }
    std::string error = text_error("farewell", entries.farewell, qordox::FAREWELL_CAPACITY);
    if (error.empty() && version != qordox::CONTENT_FORMAT_VERSION_1) {
        error = text_error("title", entries.title, qordox::TITLE_CAPACITY);
    }
    if (error.empty() && version == qordox::CONTENT_FORMAT_VERSION_1 &&
        (entries.menu_record.bright_backgrounds || entries.exit_record.bright_backgrounds)) {
        error = "a version-1 block has no bright backgrounds";
    }
    if (error.empty() && version < qordox::CONTENT_FORMAT_VERSION_3 && entries.has_palette()) {
        error = "a version-" + std::to_string(version) + " block has no palettes";
    }
    if (error.empty() && version < qordox::CONTENT_FORMAT_VERSION_3 && entries.has_font()) {
        error = "a version-" + std::to_string(version) + " block has no fonts";
    }
    if (error.empty() && pc::find_code_page(entries.code_page) == nullptr) {
        error = "code page " + std::to_string(entries.code_page) + " unknown";
    }
    if (error.empty() && version < qordox::CONTENT_FORMAT_VERSION && entries.needs_version_4()) {
        error = "a version-" + std::to_string(version) + " block is in code page 437 only";
    }
    for (const auto* font : {&entries.menu_font, &entries.exit_font}) {
        if (error.empty() && !font->empty() && font->size() != qordox::SCREEN_FONT_SIZE) {
            error = std::string(font == &entries.menu_font ? "menu" : "exit") + " font of " +
                    std::to_string(font->size()) + " bytes, expected " +
                    std::to_string(qordox::SCREEN_FONT_SIZE);
        }
    }
    return error;
}

}  // namespace

BlockResult build_content_block(const BlockEntries& entries, std::uint32_t version) {
    BlockResult result;
    if (!qordox::content_version_known(version)) {
        result.error = "format version " + std::to_string(version) + " unknown";
        return result;
    }
    result.error = entries_error(entries, version);
    if (!result.ok()) {
        return result;
    }
    std::vector<std::uint8_t> block(qordox::content_header_size(version), 0);
    append_bytes(block, ContentEntry::document, entries.image);
    append_bytes(block, ContentEntry::menu_screen, entries.menu);
    append_bytes(block, ContentEntry::exit_screen, entries.exit);
    append_text(block, ContentEntry::farewell, entries.farewell);
    if (version != qordox::CONTENT_FORMAT_VERSION_1) {
        append_record(block, ContentEntry::menu_record, entries.menu_record);
        append_record(block, ContentEntry::exit_record, entries.exit_record);
        append_text(block, ContentEntry::title, entries.title);
    }
    if (version >= qordox::CONTENT_FORMAT_VERSION_3) {
        append_palette(block, ContentEntry::menu_palette, entries.menu_palette);
        append_palette(block, ContentEntry::exit_palette, entries.exit_palette);
        append_font(block, ContentEntry::menu_font, entries.menu_font);
        append_font(block, ContentEntry::exit_font, entries.exit_font);
    }
    if (version >= qordox::CONTENT_FORMAT_VERSION) {
        append_bytes(block, ContentEntry::code_page,
                     code_page_entry(*pc::find_code_page(entries.code_page)));
    }
    put_header(block, version);
    const qordox::ContentCheck check = qordox::check_content_block(block.data(), block.size());
    if (!check.ok()) {
        result.error = check.reason;
        return result;
    }
    result.block = std::move(block);
    return result;
}

std::uint32_t version_for(const BlockEntries& entries) {
    return entries.needs_version_4()   ? qordox::CONTENT_FORMAT_VERSION
           : entries.needs_version_3() ? qordox::CONTENT_FORMAT_VERSION_3
                                       : qordox::CONTENT_FORMAT_VERSION_2;
}

std::string title_of_menu_art(const qordox::ScreenRecord& menu_record) {
    return menu_record.has_sauce ? std::string(qordox::sauce_text(menu_record.sauce.title)) : "";
}

std::vector<std::uint8_t> full_block(const std::vector<std::uint8_t>& block) {
    std::vector<std::uint8_t> full(qordox::CONTENT_CAPACITY, 0);
    std::memcpy(full.data(), block.data(), std::min<std::size_t>(block.size(), full.size()));
    return full;
}

}  // namespace contentblock
