#include "qordox_make/program_section.h"

#include "qordox_make/elf_section.h"
#include "qordox_make/file_view.h"
#include "qordox_make/pe_section.h"

namespace qordox_make {

SectionPlace section_failure(std::string what) {
    SectionPlace place;
    place.error = std::move(what);
    return place;
}

std::string section_count_error(std::string_view name, std::size_t count) {
    if (count == 0) {
        return "not a qordox: it has no section " + std::string(name);
    }
    // The program would read one and qordox-make write another.
    return "not a qordox: it has " + std::to_string(count) + " sections " + std::string(name) +
           ", where a reader has one";
}

SectionPlace section_place(std::string_view file, std::string_view name, bool in_file,
                           std::size_t offset, std::size_t size, std::string target) {
    if (!in_file) {
        return section_failure("not a qordox: its section " + std::string(name) +
                               " holds no bytes in the file");
    }
    if (!fits(file, offset, size)) {
        return section_failure("the file is cut short: its section " + std::string(name) +
                               " runs past its end");
    }
    SectionPlace place;
    place.offset = offset;
    place.size = size;
    place.target = std::move(target);
    return place;
}

SectionPlace find_section(std::string_view file, std::string_view name) {
    if (file.starts_with("\x7f"
                         "ELF")) {
        return find_elf_section(file, name);
    }
    if (file.starts_with("MZ")) {
        return find_pe_section(file, name);
    }
    return section_failure("not a qordox: neither an ELF nor a PE program");
}

}  // namespace qordox_make
