#include "qordox_make/elf_section.h"

#include <elf.h>

#include <cstring>

#include "qordox_make/file_view.h"

namespace qordox_make {
namespace {

bool is_elf64_lsb(const Elf64_Ehdr& header) {
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_ident[EI_DATA] == ELFDATA2LSB;
}

class SectionTable {
  public:
    SectionTable(std::string_view file, const Elf64_Ehdr& header) : file_(file), header_(header) {}

    // Reads the count and the names' section; an empty string when they are sound.
    std::string open() {
        if (header_.e_shoff == 0 || header_.e_shentsize != sizeof(Elf64_Shdr)) {
            return "not a qordox: it has no section table";
        }
        Elf64_Shdr first{};
        if (!read_at(file_, header_.e_shoff, first)) {
            return "the file is cut short: its section table lies past its end";
        }
        // Counts that do not fit the header's fields stand in the first entry.
        count_ = header_.e_shnum != 0 ? header_.e_shnum : first.sh_size;
        std::size_t names_index = header_.e_shstrndx;
        names_index = names_index == SHN_XINDEX ? first.sh_link : names_index;
        if (count_ > file_.size() / sizeof(Elf64_Shdr) ||
            !fits(file_, header_.e_shoff, count_ * sizeof(Elf64_Shdr))) {
            return "the file is cut short: its section table lies past its end";
        }
        Elf64_Shdr names{};
        if (names_index >= count_ || !entry(names_index, names) ||
            !fits(file_, names.sh_offset, names.sh_size)) {
            return "the file is cut short or damaged: its section names cannot be read";
        }
        names_ = file_.substr(names.sh_offset, names.sh_size);
        return "";
    }

    std::size_t count() const { return count_; }
    bool entry(std::size_t index, Elf64_Shdr& out) const {
        return read_at(file_, header_.e_shoff + index * sizeof(Elf64_Shdr), out);
    }
    std::string_view name_of(const Elf64_Shdr& section) const {
        if (section.sh_name >= names_.size()) {
            return {};
        }
        const std::string_view rest = names_.substr(section.sh_name);
        return rest.substr(0, rest.find('\0'));
    }

  private:
    std::string_view file_;
    const Elf64_Ehdr& header_;
    std::size_t count_ = 0;
    std::string_view names_;
};

std::string target_of(const Elf64_Ehdr& header) {
    switch (header.e_machine) {
        case EM_X86_64:
            return "linux-x86_64";
        case EM_AARCH64:
            return "linux-arm64";
        default:
            return "";
    }
}

}  // namespace

SectionPlace find_elf_section(std::string_view file, std::string_view name) {
    Elf64_Ehdr header{};
    if (!read_at(file, 0, header) || !is_elf64_lsb(header)) {
        return section_failure("not a qordox: not a 64-bit little-endian ELF program");
    }
    SectionTable table(file, header);
    if (std::string error = table.open(); !error.empty()) {
        return section_failure(error);
    }
    std::size_t count = 0;
    Elf64_Shdr found{};
    for (std::size_t i = 0; i < table.count(); ++i) {
        Elf64_Shdr section{};
        if (table.entry(i, section) && table.name_of(section) == name) {
            found = section;
            ++count;
        }
    }
    if (count != 1) {
        return section_failure(section_count_error(name, count));
    }
    return section_place(file, name, found.sh_type != SHT_NOBITS, found.sh_offset, found.sh_size,
                         target_of(header));
}

}  // namespace qordox_make
