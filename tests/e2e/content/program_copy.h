// A copy of a built program (the real qordox by default) in a private directory, whose
// content block a test rewrites.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/pty_harness.h"
#include "qordox_make/program_section.h"

namespace test::e2e {

class ProgramCopy {
  public:
    // The copy is named `name` in its directory, which goes with the object.
    explicit ProgramCopy(const std::string& program = qordox_binary(),
                         const std::string& name = "qordox");
    ~ProgramCopy();
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    const std::string& path() const { return path_; }
    // The block as it stands in the copy's file (the whole section).
    std::vector<std::uint8_t> block() const;
    // Writes `bytes` over the start of the section and zeros over the rest of it.
    void write_block(const std::vector<std::uint8_t>& bytes);
    const qordox_make::SectionPlace& section() const { return section_; }

  private:
    std::string directory_;
    std::string path_;
    std::string file_;
    qordox_make::SectionPlace section_;
};

}  // namespace test::e2e
