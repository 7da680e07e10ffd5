#include "make_run.h"

#include <filesystem>

#include "data/content_block_format.h"
#include "qordox_make/program_section.h"
#include "support/file_bytes.h"

namespace test::make {

tools::ToolRun qordox_make(const tools::ScratchDir& dir, const std::string& arguments) {
    return tools::run_tool("cd '" + dir.path("").string() + "' && " + QORDOX_MAKE + " " +
                           arguments);
}

std::string built_qordox() {
    return test::file_bytes(QORDOX);
}

void write_sources(const tools::ScratchDir& dir) {
    dir.write("doc.txt", TEXT);
    dir.write("menu.ans", MENU_ART);
    dir.write("exit.ans", EXIT_ART);
    std::filesystem::copy_file(QORDOX, dir.path("qordox"));
}

std::size_t block_offset(const std::string& program) {
    const qordox_make::SectionPlace section =
        qordox_make::find_section(program, QORDOX_CONTENT_SECTION);
    return section.ok() ? section.offset : std::string::npos;
}

}  // namespace test::make
