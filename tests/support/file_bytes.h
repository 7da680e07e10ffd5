// A whole file's bytes, for tests that compare what a program wrote or read.
#pragma once

#include <string>

namespace test {

// The file's bytes, unchanged ("" when it cannot be read).
std::string file_bytes(const std::string& path);

}  // namespace test
