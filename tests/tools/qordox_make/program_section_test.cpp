// The content block's section found in ELF and PE programs: small programs made here byte by
// byte for the cases, and a real Windows program built by mingw-w64 with such a section.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/content_block_format.h"
#include "qordox_make/program_section.h"
#include "support/file_bytes.h"

namespace {

using Bytes = std::string;

template <typename T>
void put(Bytes& bytes, std::size_t at, T value) {
    if (bytes.size() < at + sizeof value) {
        bytes.resize(at + sizeof value);
    }
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The bytes a made program holds in section `i`.
std::string content_of(std::size_t i) {
    return "section-" + std::to_string(i) + "-bytes";
}

// A 64-bit ELF program for `machine` with a section of each name (after the names' section).
Bytes elf_program(std::uint16_t machine, const std::vector<std::string>& names) {
    std::string strings(1, '\0');
    std::vector<std::size_t> name_at;
    for (const std::string& name : names) {
        name_at.push_back(strings.size());
        strings += name + '\0';
    }
    const std::size_t names_at = sizeof(Elf64_Ehdr);
    Bytes file(names_at, '\0');
    file += strings;
    std::vector<std::size_t> content_at;
    for (std::size_t i = 0; i < names.size(); ++i) {
        content_at.push_back(file.size());
        file += content_of(i);
    }
    const std::size_t table_at = file.size();
    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_machine = machine;
    header.e_shoff = table_at;
    header.e_shentsize = sizeof(Elf64_Shdr);
    header.e_shnum = static_cast<std::uint16_t>(names.size() + 2);
    header.e_shstrndx = 1;
    put(file, 0, header);
    put(file, table_at, Elf64_Shdr{});
    Elf64_Shdr names_section{};
    names_section.sh_type = SHT_STRTAB;
    names_section.sh_offset = names_at;
    names_section.sh_size = strings.size();
    put(file, table_at + sizeof(Elf64_Shdr), names_section);
    for (std::size_t i = 0; i < names.size(); ++i) {
        Elf64_Shdr section{};
        section.sh_name = static_cast<std::uint32_t>(name_at[i]);
        section.sh_type = SHT_PROGBITS;
        section.sh_offset = content_at[i];
        section.sh_size = content_of(i).size();
        put(file, table_at + (i + 2) * sizeof(Elf64_Shdr), section);
    }
    return file;
}

// A PE32+ program (optional header magic `magic`) with a section of each name: names longer
// than 8 bytes in the COFF string table, as the linker writes them ("/4"); no string table
// when no name needs one.
Bytes pe_program(const std::vector<std::string>& names, std::uint16_t magic = 0x20b) {
    constexpr std::size_t PE_AT = 0x40, OPTIONAL_SIZE = 240, SECTION_SIZE = 40;
    Bytes file = "MZ";
    put<std::uint32_t>(file, 0x3c, PE_AT);
    file.resize(PE_AT);
    file += std::string("PE\0\0", 4);
    const std::size_t coff_at = file.size();
    const std::size_t table_at = coff_at + 20 + OPTIONAL_SIZE;
    std::size_t data_at = table_at + names.size() * SECTION_SIZE;
    std::string strings = std::string(4, '\0');
    file.resize(data_at);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t header_at = table_at + i * SECTION_SIZE;
        std::string field = names[i];
        if (field.size() > 8) {
            field = "/" + std::to_string(strings.size());
            strings += names[i] + '\0';
        }
        file.replace(header_at, field.size(), field);
        put<std::uint32_t>(file, header_at + 8, static_cast<std::uint32_t>(content_of(i).size()));
        put<std::uint32_t>(file, header_at + 16, 512);  // raw size, the file's alignment
        put<std::uint32_t>(file, header_at + 20, static_cast<std::uint32_t>(file.size()));
        file += content_of(i);
        file.resize(file.size() + 512 - content_of(i).size());
    }
    put<std::uint32_t>(strings, 0, static_cast<std::uint32_t>(strings.size()));
    put<std::uint16_t>(file, coff_at, 0x8664);
    put<std::uint16_t>(file, coff_at + 2, static_cast<std::uint16_t>(names.size()));
    if (strings.size() > 4) {  // the symbols (none) and the string table after them
        put<std::uint32_t>(file, coff_at + 8, static_cast<std::uint32_t>(file.size()));
    } else {
        strings.clear();
    }
    put<std::uint16_t>(file, coff_at + 16, OPTIONAL_SIZE);
    put<std::uint16_t>(file, coff_at + 20, magic);
    return file + strings;
}

const std::string NAME = QORDOX_CONTENT_SECTION;

struct SectionCase {
    const char* name;
    Bytes file;
    std::string found;  // the section's bytes, or empty when `error` is expected
    std::string target;
    std::string error;
};

class FindSection : public ::testing::TestWithParam<SectionCase> {};

TEST_P(FindSection, FindsTheOneSectionOrSaysWhatIsWrong) {
    const SectionCase& c = GetParam();
    const qordox_make::SectionPlace place = qordox_make::find_section(c.file, NAME);
    EXPECT_EQ(place.error, c.error);
    if (place.ok()) {
        EXPECT_EQ(c.file.substr(place.offset, place.size), c.found);
        EXPECT_EQ(place.target, c.target);
    }
}

Bytes cut(Bytes file, std::size_t keep) {
    file.resize(keep);
    return file;
}

const Bytes PE_ONE = pe_program({".text", NAME, ".reloc"});

INSTANTIATE_TEST_SUITE_P(
    Programs, FindSection,
    ::testing::Values(
        SectionCase{"an_ARM64_ELF", elf_program(EM_AARCH64, {".text", NAME}), content_of(1),
                    "linux-arm64", ""},
        SectionCase{"an_x86_64_ELF", elf_program(EM_X86_64, {NAME}), content_of(0), "linux-x86_64",
                    ""},
        SectionCase{"an_ELF_with_two", elf_program(EM_X86_64, {NAME, ".data", NAME}), "", "",
                    "not a qordox: it has 2 sections " + NAME + ", where a reader has one"},
        SectionCase{"a_PE", PE_ONE, content_of(1), "windows-x86_64", ""},
        SectionCase{"a_PE_with_two", pe_program({NAME, NAME}), "", "",
                    "not a qordox: it has 2 sections " + NAME + ", where a reader has one"},
        SectionCase{"a_PE_with_none", pe_program({".text", ".qordox"}), "", "",
                    "not a qordox: it has no section " + NAME},
        SectionCase{"a_PE_with_the_name_cut_to_8_bytes", pe_program({".text", ".qordox_"}),
                    content_of(1), "windows-x86_64", ""},
        SectionCase{"a_PE_cut_before_its_names", cut(PE_ONE, PE_ONE.find(content_of(1)) + 3), "",
                    "", "the file is cut short: its section names lie past its end"},
        SectionCase{"a_PE_cut_inside_its_headers", cut(PE_ONE, 0x50), "", "",
                    "not a qordox: not a 64-bit PE program"},
        SectionCase{"a_32_bit_PE", pe_program({NAME}, 0x10b), "", "",
                    "not a qordox: not a 64-bit PE program"},
        SectionCase{"neither", "#!/bin/sh\n", "", "",
                    "not a qordox: neither an ELF nor a PE program"}),
    [](const auto& info) { return std::string(info.param.name); });

// The linker's own layout: the long name in the string table, which strip keeps.
TEST(FindSection, InAWindowsProgramBuiltByMingw) {
    const std::string program = test::file_bytes(QX_MINGW_PROGRAM);
    const qordox_make::SectionPlace place = qordox_make::find_section(program, NAME);
    ASSERT_TRUE(place.ok()) << place.error;
    EXPECT_EQ(place.target, "windows-x86_64");
    EXPECT_EQ(place.size, 4096u);
    EXPECT_EQ(program.substr(place.offset, 12), "mingw-block!");
}

}  // namespace
