#include "data/content_check.h"

#include <zlib.h>

#include <utility>

#include "data/check_reason.h"
#include "data/content_block_format.h"
#include "data/document_check.h"
#include "data/little_endian.h"
#include "data/screen_record.h"

namespace qordox {
namespace {

struct Entry {
    std::uint32_t offset;
    std::uint32_t length;
};

constexpr const char* ENTRY_NAMES[CONTENT_ENTRY_COUNT] = {
    "document", "menu screen",  "exit screen",  "farewell",  "menu record", "exit record",
    "title",    "menu palette", "exit palette", "menu font", "exit font",   "code page"};

constexpr std::uint32_t at(ContentEntry entry) {
    return static_cast<std::uint32_t>(entry);
}

bool magic_holds(const std::uint8_t* block) {
    for (std::uint32_t i = 0; i < CONTENT_MAGIC_LENGTH; ++i) {
        if (block[i] != content_magic_byte(i)) {
            return false;
        }
    }
    return true;
}

// The fixed header: magic, a known version, used length within the capacity, checksum, the
// version's entry count.
bool check_header(const std::uint8_t* block, std::size_t capacity, std::uint32_t& version,
                  std::uint32_t& used, ContentCheck& result) {
    if (block == nullptr || capacity < CONTENT_SHORTEST_HEADER) {
        return fail(result, "block shorter than its header");
    }
    if (!magic_holds(block)) {
        return fail(result, "bad magic");
    }
    version = read_u32(block + CONTENT_VERSION_AT);
    if (!content_version_known(version)) {
        return fail(result, "format version %u, expected %u to %u", version,
                    CONTENT_FORMAT_VERSION_1, CONTENT_FORMAT_VERSION);
    }
    const std::uint32_t header_size = content_header_size(version);
    if (capacity < header_size) {
        return fail(result, "block shorter than its header");
    }
    used = read_u32(block + CONTENT_USED_LENGTH_AT);
    if (used < header_size || used > capacity || used > CONTENT_CAPACITY) {
        return fail(result, "used length %u out of range", used);
    }
    if (content_block_crc(block, used) != read_u32(block + CONTENT_CRC_AT)) {
        return fail(result, "checksum mismatch");
    }
    const std::uint32_t count = read_u32(block + CONTENT_ENTRY_COUNT_AT);
    if (count != content_entry_count(version)) {
        return fail(result, "entry count %u, expected %u", count, content_entry_count(version));
    }
    return true;
}

// An entry lies after the header, aligned, and ends within the used length.
bool check_placement(const std::uint8_t* block, std::uint32_t header_size, std::uint32_t used,
                     std::uint32_t index, Entry& entry, ContentCheck& result) {
    const std::uint8_t* row = block + content_entry_row_at(index);
    entry = Entry{read_u32(row), read_u32(row + 4)};
    const char* name = ENTRY_NAMES[index];
    if (entry.offset % CONTENT_ENTRY_ALIGN != 0) {
        return fail(result, "%s at %u, not aligned to %u", name, entry.offset, CONTENT_ENTRY_ALIGN);
    }
    if (entry.offset < header_size || entry.offset > used || entry.length > used - entry.offset) {
        return fail(result, "%s outside the block", name);
    }
    return true;
}

bool check_screen(const char* name, const Entry& entry, ContentCheck& result) {
    if (entry.length == 0) {
        return fail(result, "%s length 0", name);
    }
    if (entry.length > PACKED_SCREEN_CAPACITY) {
        return fail(result, "%s length %u, over %u", name, entry.length, PACKED_SCREEN_CAPACITY);
    }
    return true;
}

// A text entry (the farewell, the title) within its capacity, its NUL following it inside the
// used length.
bool check_text(const std::uint8_t* block, std::uint32_t used, std::uint32_t index,
                const Entry& entry, std::uint32_t capacity, ContentCheck& result) {
    const char* name = ENTRY_NAMES[index];
    if (entry.length > capacity) {
        return fail(result, "%s length %u, over %u", name, entry.length, capacity);
    }
    const std::uint32_t end = entry.offset + entry.length;
    if (end >= used || block[end] != 0) {
        return fail(result, "%s has no end", name);
    }
    return true;
}

bool check_record(const std::uint8_t* block, std::uint32_t index, const Entry& entry,
                  ContentCheck& result) {
    const char* name = ENTRY_NAMES[index];
    if (entry.length != SCREEN_RECORD_SIZE) {
        return fail(result, "%s length %u, expected %u", name, entry.length, SCREEN_RECORD_SIZE);
    }
    const std::uint8_t flags = block[entry.offset];
    if ((flags & ~SCREEN_KNOWN_FLAGS) != 0) {
        return fail(result, "%s flags %u unknown", name, flags);
    }
    return true;
}

// An optional entry of a fixed size: empty, or `size` bytes.
bool check_optional(std::uint32_t index, const Entry& entry, std::uint32_t size,
                    ContentCheck& result) {
    if (entry.length != 0 && entry.length != size) {
        return fail(result, "%s length %u, expected 0 or %u", ENTRY_NAMES[index], entry.length,
                    size);
    }
    return true;
}

// The entries that version 2 added: both records and the title.
bool check_version_2_entries(const std::uint8_t* block, std::uint32_t used, const Entry* entries,
                             ContentCheck& result) {
    const auto menu = at(ContentEntry::menu_record);
    const auto exit = at(ContentEntry::exit_record);
    const auto title = at(ContentEntry::title);
    return check_record(block, menu, entries[menu], result) &&
           check_record(block, exit, entries[exit], result) &&
           check_text(block, used, title, entries[title], TITLE_CAPACITY, result);
}

// The entries that version 3 added: both palettes and both fonts.
bool check_version_3_entries(const Entry* entries, ContentCheck& result) {
    for (const auto& [entry, size] : {std::pair{ContentEntry::menu_palette, SCREEN_PALETTE_SIZE},
                                      std::pair{ContentEntry::exit_palette, SCREEN_PALETTE_SIZE},
                                      std::pair{ContentEntry::menu_font, SCREEN_FONT_SIZE},
                                      std::pair{ContentEntry::exit_font, SCREEN_FONT_SIZE}}) {
        if (!check_optional(at(entry), entries[at(entry)], size, result)) {
            return false;
        }
    }
    return true;
}

// A character a host can show as it stands: never a control code (which a terminal would
// act on), a surrogate or a non-character.
bool is_shown_character(std::uint16_t ch) {
    return ch == 0 || (ch >= 0xA0 && (ch < 0xD800 || ch > 0xDFFF) && ch <= 0xFFFD);
}

// The entry that version 4 added: a code page with a table the hosts can show, and case pairs
// of its upper half.
bool check_version_4_entries(const std::uint8_t* block, const Entry* entries,
                             ContentCheck& result) {
    const Entry& entry = entries[at(ContentEntry::code_page)];
    if (entry.length != CODE_PAGE_SIZE) {
        return fail(result, "code page length %u, expected %u", entry.length, CODE_PAGE_SIZE);
    }
    const std::uint8_t* page = block + entry.offset;
    for (std::uint32_t code = 128; code < 256; ++code) {
        const std::uint16_t ch = read_u16(page + CODE_PAGE_GLYPHS_AT + 2 * (code - 128));
        if (!is_shown_character(ch)) {
            return fail(result, "code page's code %u is U+%04X", code, ch);
        }
    }
    bool ended = false;
    for (std::uint32_t i = 0; i < CODE_PAGE_PAIRS; ++i) {
        const std::uint8_t letter = page[CODE_PAGE_PAIRS_AT + 2 * i];
        const std::uint8_t capital = page[CODE_PAGE_PAIRS_AT + 2 * i + 1];
        ended = ended || (letter == 0 && capital == 0);
        if (ended ? (letter != 0 || capital != 0) : (letter < 128 || capital < 128)) {
            return fail(result, "code page's case pair %u is %u and %u", i, letter, capital);
        }
    }
    return true;
}

bool check_entries(const std::uint8_t* block, std::uint32_t version, std::uint32_t used,
                   ContentCheck& result) {
    Entry entries[CONTENT_ENTRY_COUNT];
    const std::uint32_t count = content_entry_count(version);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!check_placement(block, content_header_size(version), used, i, entries[i], result)) {
            return false;
        }
    }
    const Entry& document = entries[at(ContentEntry::document)];
    const auto menu = at(ContentEntry::menu_screen);
    const auto exit = at(ContentEntry::exit_screen);
    const auto farewell = at(ContentEntry::farewell);
    return check_screen(ENTRY_NAMES[menu], entries[menu], result) &&
           check_screen(ENTRY_NAMES[exit], entries[exit], result) &&
           check_text(block, used, farewell, entries[farewell], FAREWELL_CAPACITY, result) &&
           (count < CONTENT_ENTRY_COUNT_2 ||
            check_version_2_entries(block, used, entries, result)) &&
           (count < CONTENT_ENTRY_COUNT_3 || check_version_3_entries(entries, result)) &&
           (count < CONTENT_ENTRY_COUNT || check_version_4_entries(block, entries, result)) &&
           check_document_image(block + document.offset, document.length, result);
}

}  // namespace

std::uint32_t content_block_crc(const std::uint8_t* block, std::uint32_t used) {
    const uLong empty = crc32(0L, Z_NULL, 0);
    return static_cast<std::uint32_t>(
        crc32(empty, block + CONTENT_CRC_FROM, used - CONTENT_CRC_FROM));
}

ContentCheck check_content_block(const std::uint8_t* block, std::size_t capacity) {
    ContentCheck result{};
    std::uint32_t version = 0;
    std::uint32_t used = 0;
    if (check_header(block, capacity, version, used, result)) {
        check_entries(block, version, used, result);
    }
    return result;
}

}  // namespace qordox
