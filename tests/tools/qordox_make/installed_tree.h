// qordox-make run from an installed tree, as a person has it, for the runs that need the other
// machines' templates or the browser build's page.
#pragma once

#include <string>

#include "tool_run.h"

namespace test::make {

// An installed tree in `dir`/tree: qordox-make and qordox in bin/, stand-ins for the other
// machines' templates in lib/qordox/templates/ (programs built by the cross compilers with the
// built-in content block in its section) and a stand-in page of the browser build in
// share/qordox/web/.
void write_installed_tree(const tools::ScratchDir& dir);

// `arguments` run in `dir` by the tree's qordox-make, after the shell commands `before` (a
// limit, a trap) where given.
tools::ToolRun installed_make(const tools::ScratchDir& dir, const std::string& arguments,
                              const std::string& before = "");

}  // namespace test::make
