// The built-in document's source text, for e2e tests that compare what the program shows or
// writes with what the document holds.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// The lines of src/data/content/qordox.txt (UTF-8), without their line ends.
std::vector<std::string> document_source_lines();

}  // namespace e2e
