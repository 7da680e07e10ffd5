/*
 * Walks the section header table of an ELF image held in memory, looking up each name in the
 * string table that e_shstrndx selects. Headers are copied out by read_at(), so one that runs past
 * the end gives an empty result.
 */
#include "e2e_content/elf_section.h"

#include <elf.h>

#include <cstring>

namespace e2e {
namespace {

template <typename T>
bool read_at(std::string_view file, std::size_t at, T& value) {
    // Subtracting only once `at` is known to be inside the file avoids a sum that could wrap
    // around.
    if (at > file.size() || sizeof(T) > file.size() - at) {
        return false;
    }
    std::memcpy(&value, file.data() + at, sizeof(T));
    return true;
}

bool name_is(std::string_view file, std::size_t at, const std::string& name) {
    // The ending NUL is compared too, so .text does not match .text.hot.
    return at <= file.size() && file.size() - at > name.size() &&
           file.compare(at, name.size() + 1, std::string_view(name.c_str(), name.size() + 1)) == 0;
}

}  // namespace

SectionPlace find_section(std::string_view file, const std::string& name) {
    Elf64_Ehdr header;
    if (!read_at(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)) {
        return {};
    }
    Elf64_Shdr names;
    if (!read_at(file, header.e_shoff + header.e_shstrndx * sizeof(Elf64_Shdr), names)) {
        return {};
    }
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        if (!read_at(file, header.e_shoff + i * sizeof(Elf64_Shdr), section)) {
            return {};
        }
        if (name_is(file, names.sh_offset + section.sh_name, name)) {
            return {true, section.sh_offset, section.sh_size, section.sh_type};
        }
    }
    return {};
}

}  // namespace e2e
