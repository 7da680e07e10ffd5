#include "data/content_block.h"

#include "data/little_endian.h"
#include "platform/code_page.h"
#include "platform/startup.h"

namespace qordox {
namespace {

// "QDXREADS" and the newest version read (content_block_format.h); kept by the reference in
// content_block().
constexpr unsigned char READS_MARKER[CONTENT_READS_MARKER_LENGTH + 1] = {
    'Q', 'D', 'X', 'R', 'E', 'A', 'D', 'S', static_cast<unsigned char>(CONTENT_FORMAT_VERSION)};

const std::uint8_t* chosen_block = nullptr;
std::size_t chosen_capacity = 0;

const std::uint8_t* entry_row(ContentEntry entry) {
    return content_block() + content_entry_row_at(entry);
}

}  // namespace

const std::uint8_t* content_block() {
    if (chosen_block != nullptr) {
        return chosen_block;
    }
    // The empty asm hides where the pointer comes from: no read of the block can be folded
    // into a constant of the build, even across units with LTO, so a rewritten block is read.
    const std::uint8_t* block = built_in_content;
    // The marker is named as an input, so that the linker keeps it in the program's file.
    asm("" : "+r"(block) : "r"(READS_MARKER));
    return block;
}

std::size_t content_block_capacity() {
    return chosen_block != nullptr ? chosen_capacity : CONTENT_CAPACITY;
}

void use_content_block(const std::uint8_t* block, std::size_t capacity) {
    chosen_block = block;
    chosen_capacity = block != nullptr ? capacity : 0;
}

bool content_has_entry(ContentEntry entry) {
    const std::uint32_t count = read_u32(content_block() + CONTENT_ENTRY_COUNT_AT);
    return static_cast<std::uint32_t>(entry) < count;
}

const std::uint8_t* content_entry(ContentEntry entry) {
    return content_block() + read_u32(entry_row(entry));
}

std::uint32_t content_entry_length(ContentEntry entry) {
    return read_u32(entry_row(entry) + 4);
}

std::uint16_t content_code_page() {
    return content_has_entry(ContentEntry::code_page)
               ? read_u16(content_entry(ContentEntry::code_page))
               : std::uint16_t{437};
}

void select_content_code_page() {
    if (!content_has_entry(ContentEntry::code_page)) {
        pc::select_code_page(pc::code_page_437());
        return;
    }
    // The block's page: 437's lower half, the block's upper half and case pairs.
    static pc::CodePage page;
    const std::uint8_t* entry = content_entry(ContentEntry::code_page);
    page = pc::code_page_437();
    page.number = read_u16(entry);
    for (std::size_t code = 128; code < 256; ++code) {
        page.glyphs[code] =
            static_cast<char16_t>(read_u16(entry + CODE_PAGE_GLYPHS_AT + 2 * (code - 128)));
    }
    for (std::size_t i = 0; i < pc::CODE_PAGE_MAX_CASE_PAIRS; ++i) {
        const bool in_block = i < CODE_PAGE_PAIRS;
        page.case_pairs[i] = {in_block ? entry[CODE_PAGE_PAIRS_AT + 2 * i] : std::uint8_t{0},
                              in_block ? entry[CODE_PAGE_PAIRS_AT + 2 * i + 1] : std::uint8_t{0}};
    }
    pc::select_code_page(page);
}

const char* content_damage() {
    static ContentCheck check;
    check = check_content_block(content_block(), content_block_capacity());
    return check.ok() ? nullptr : check.reason;
}

}  // namespace qordox
