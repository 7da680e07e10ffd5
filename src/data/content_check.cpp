#include "data/content_check.h"

#include <zlib.h>

#include "data/check_reason.h"
#include "data/content_block_format.h"
#include "data/document_check.h"
#include "data/little_endian.h"

namespace qordox {
namespace {

struct Entry {
    std::uint32_t offset;
    std::uint32_t length;
};

constexpr const char* ENTRY_NAMES[CONTENT_ENTRY_COUNT] = {"document", "menu screen", "exit screen",
                                                          "farewell"};

bool magic_holds(const std::uint8_t* block) {
    for (std::uint32_t i = 0; i < CONTENT_MAGIC_LENGTH; ++i) {
        if (block[i] != content_magic_byte(i)) {
            return false;
        }
    }
    return true;
}

// The fixed header: magic, version, used length within the capacity, checksum, entry count.
bool check_header(const std::uint8_t* block, std::size_t capacity, std::uint32_t& used,
                  ContentCheck& result) {
    if (block == nullptr || capacity < CONTENT_HEADER_SIZE) {
        return fail(result, "block shorter than its header");
    }
    if (!magic_holds(block)) {
        return fail(result, "bad magic");
    }
    const std::uint32_t version = read_u32(block + CONTENT_VERSION_AT);
    if (version != CONTENT_FORMAT_VERSION) {
        return fail(result, "format version %u, expected %u", version, CONTENT_FORMAT_VERSION);
    }
    used = read_u32(block + CONTENT_USED_LENGTH_AT);
    if (used < CONTENT_HEADER_SIZE || used > capacity || used > CONTENT_CAPACITY) {
        return fail(result, "used length %u out of range", used);
    }
    if (content_block_crc(block, used) != read_u32(block + CONTENT_CRC_AT)) {
        return fail(result, "checksum mismatch");
    }
    const std::uint32_t count = read_u32(block + CONTENT_ENTRY_COUNT_AT);
    if (count != CONTENT_ENTRY_COUNT) {
        return fail(result, "entry count %u, expected %u", count, CONTENT_ENTRY_COUNT);
    }
    return true;
}

// An entry lies after the header, aligned, and ends within the used length.
bool check_placement(const std::uint8_t* block, std::uint32_t used, std::uint32_t index,
                     Entry& entry, ContentCheck& result) {
    const std::uint8_t* row = block + content_entry_row_at(index);
    entry = Entry{read_u32(row), read_u32(row + 4)};
    const char* name = ENTRY_NAMES[index];
    if (entry.offset % CONTENT_ENTRY_ALIGN != 0) {
        return fail(result, "%s at %u, not aligned to %u", name, entry.offset, CONTENT_ENTRY_ALIGN);
    }
    if (entry.offset < CONTENT_HEADER_SIZE || entry.offset > used ||
        entry.length > used - entry.offset) {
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

// The farewell's NUL follows it inside the used length.
bool check_farewell(const std::uint8_t* block, std::uint32_t used, const Entry& entry,
                    ContentCheck& result) {
    if (entry.length > FAREWELL_CAPACITY) {
        return fail(result, "farewell length %u, over %u", entry.length, FAREWELL_CAPACITY);
    }
    const std::uint32_t end = entry.offset + entry.length;
    if (end >= used || block[end] != 0) {
        return fail(result, "farewell has no end");
    }
    return true;
}

bool check_entries(const std::uint8_t* block, std::uint32_t used, ContentCheck& result) {
    Entry entries[CONTENT_ENTRY_COUNT];
    for (std::uint32_t i = 0; i < CONTENT_ENTRY_COUNT; ++i) {
        if (!check_placement(block, used, i, entries[i], result)) {
            return false;
        }
    }
    const Entry& document = entries[static_cast<std::uint32_t>(ContentEntry::document)];
    const auto menu = static_cast<std::uint32_t>(ContentEntry::menu_screen);
    const auto exit = static_cast<std::uint32_t>(ContentEntry::exit_screen);
    const auto farewell = static_cast<std::uint32_t>(ContentEntry::farewell);
    return check_screen(ENTRY_NAMES[menu], entries[menu], result) &&
           check_screen(ENTRY_NAMES[exit], entries[exit], result) &&
           check_farewell(block, used, entries[farewell], result) &&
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
    std::uint32_t used = 0;
    if (check_header(block, capacity, used, result)) {
        check_entries(block, used, result);
    }
    return result;
}

}  // namespace qordox
