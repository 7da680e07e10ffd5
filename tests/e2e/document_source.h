// A document's source text, for e2e tests that compare what a reader shows or writes with the
// text it was made from.
#pragma once

#include <string>
#include <vector>

namespace test::e2e {

// The lines of the UTF-8 text file at `path`, without their line ends.
std::vector<std::string> document_source_lines(const std::string& path);

}  // namespace test::e2e
