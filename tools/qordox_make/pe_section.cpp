#include "qordox_make/pe_section.h"

#include <cstdint>
#include <string>

#include "qordox_make/file_view.h"

namespace qordox_make {
namespace {

constexpr std::size_t NEW_HEADER_AT = 0x3c;  // where the MZ header keeps the PE header's offset
constexpr char PE_SIGNATURE[4] = {'P', 'E', '\0', '\0'};
constexpr std::uint16_t MACHINE_AMD64 = 0x8664;
constexpr std::uint16_t PE32_PLUS_MAGIC = 0x20b;
constexpr std::size_t SYMBOL_SIZE = 18;
constexpr std::size_t SHORT_NAME_SIZE = 8;

#pragma pack(push, 1)
struct CoffHeader {
    std::uint16_t machine;
    std::uint16_t section_count;
    std::uint32_t time_stamp;
    std::uint32_t symbol_table_at;
    std::uint32_t symbol_count;
    std::uint16_t optional_header_size;
    std::uint16_t characteristics;
};
struct SectionHeader {
    char name[SHORT_NAME_SIZE];
    std::uint32_t virtual_size;
    std::uint32_t virtual_address;
    std::uint32_t raw_size;
    std::uint32_t raw_at;
    std::uint32_t relocations_at;
    std::uint32_t line_numbers_at;
    std::uint16_t relocation_count;
    std::uint16_t line_number_count;
    std::uint32_t characteristics;
};
#pragma pack(pop)
static_assert(sizeof(CoffHeader) == 20 && sizeof(SectionHeader) == 40);

class SectionNames {
  public:
    SectionNames(std::string_view file, const CoffHeader& coff) {
        const std::size_t at =
            std::size_t{coff.symbol_table_at} + std::size_t{coff.symbol_count} * SYMBOL_SIZE;
        std::uint32_t size = 0;
        if (coff.symbol_table_at == 0) {
            return;
        }
        if (read_at(file, at, size) && fits(file, at, size)) {
            strings_ = file.substr(at, size);
        } else {
            cut_short_ = true;
        }
    }

    // Whether the file ends before its string table does.
    bool cut_short() const { return cut_short_; }

    // Whether `section` is named `name`: in full, or cut to 8 bytes, as a linker told to strip
    // writes a long name when it drops the string table.
    bool is_named(const SectionHeader& section, std::string_view name) const {
        const std::string_view own = name_of(section);
        return own == name || (name.size() > SHORT_NAME_SIZE && strings_.empty() &&
                               own == name.substr(0, SHORT_NAME_SIZE));
    }

  private:
    // "/N" names the string at offset N of the string table; a shorter name stands in place.
    std::string_view name_of(const SectionHeader& section) const {
        const std::string_view field(section.name, SHORT_NAME_SIZE);
        const std::string_view name = field.substr(0, field.find('\0'));
        if (!name.starts_with('/')) {
            return name;
        }
        std::size_t offset = 0;
        for (const char c : name.substr(1)) {
            if (c < '0' || c > '9') {
                return {};
            }
            offset = offset * 10 + static_cast<std::size_t>(c - '0');
        }
        if (name.size() < 2 || offset >= strings_.size()) {
            return {};
        }
        const std::string_view rest = strings_.substr(offset);
        return rest.substr(0, rest.find('\0'));
    }

  private:
    std::string_view strings_;
    bool cut_short_ = false;
};

}  // namespace

SectionPlace find_pe_section(std::string_view file, std::string_view name) {
    std::uint32_t pe_at = 0;
    char signature[4] = {};
    CoffHeader coff{};
    std::uint16_t magic = 0;
    if (!read_at(file, NEW_HEADER_AT, pe_at) || !read_at(file, pe_at, signature) ||
        std::string_view(signature, 4) != std::string_view(PE_SIGNATURE, 4) ||
        !read_at(file, std::size_t{pe_at} + 4, coff) ||
        !read_at(file, std::size_t{pe_at} + 4 + sizeof coff, magic) || magic != PE32_PLUS_MAGIC) {
        return section_failure("not a qordox: not a 64-bit PE program");
    }
    const std::size_t table_at = std::size_t{pe_at} + 4 + sizeof coff + coff.optional_header_size;
    if (!fits(file, table_at, std::size_t{coff.section_count} * sizeof(SectionHeader))) {
        return section_failure("the file is cut short: its section table lies past its end");
    }
    const SectionNames names(file, coff);
    std::size_t count = 0;
    SectionHeader found{};
    for (std::size_t i = 0; i < coff.section_count; ++i) {
        SectionHeader section{};
        read_at(file, table_at + i * sizeof section, section);
        if (names.is_named(section, name)) {
            found = section;
            ++count;
        }
    }
    if (count == 0 && names.cut_short()) {
        return section_failure("the file is cut short: its section names lie past its end");
    }
    if (count != 1) {
        return section_failure(section_count_error(name, count));
    }
    // The raw size is rounded up to the file's alignment; the virtual size is the section's
    // own, and beyond the raw bytes the loader fills zeros that the file does not hold.
    const std::size_t size = found.virtual_size != 0 && found.virtual_size < found.raw_size
                                 ? found.virtual_size
                                 : found.raw_size;
    return section_place(file, name, found.raw_size != 0 && found.raw_at != 0, found.raw_at, size,
                         coff.machine == MACHINE_AMD64 ? "windows-x86_64" : "");
}

}  // namespace qordox_make
