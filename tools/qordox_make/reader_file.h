// A reader program's file with its content block found (by its ELF or PE section) and checked as
// the program checks it at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qordox_make/content.h"
#include "qordox_make/whole_file.h"

namespace qordox_make {

// The largest reader (or web page of one) that is read: many times any built reader, and a
// bound on what a wrong file given as one can cost.
inline constexpr std::size_t MAX_READER_BYTES = std::size_t{128} << 20;

struct ReaderFile {
    WholeFile file;
    std::size_t block_offset = 0;
    std::size_t block_size = 0;
    std::uint32_t block_version = 0;  // the format of its block
    // The newest format its program reads: the version its file's marker names, else (a
    // program made before the marker) its block's.
    std::uint32_t reads_version = 0;
    std::string target;  // the machine the program is for, as --target names it; may be empty
    Content content;

    // The file's bytes with its block replaced by `block` (exactly block_size bytes), as the
    // pieces before the block, the block and after it.
    std::vector<std::string_view> with_block(const std::vector<std::uint8_t>& block) const;
};

// False with `error` set to one line, "PATH: what is wrong": the file is missing or
// unreadable, is no qordox, is cut short, or its block is damaged or of another version.
bool load_reader(const std::string& path, ReaderFile& reader, std::string& error);

// The content of a reader: a program's (as load_reader finds it) or that of a web page made
// with --web, checked the same way. False with `error` set to one line, as load_reader's.
bool load_content(const std::string& path, Content& content, std::string& error);

}  // namespace qordox_make
