// The reader an e2e test binary runs, and the text it was made from. Each binary that includes
// this names both (QX_READER_PROGRAM, QX_READER_TEXT: see e2e_reader_test in
// tests/e2e/CMakeLists.txt) beside the content block it links, made from the same sources.
#pragma once

#include <string>
#include <vector>

#include "e2e/document_source.h"
#include "e2e/pty_harness.h"

namespace test::e2e {

// Launch options that run the reader under test.
inline LaunchOptions reader_options() {
    LaunchOptions options;
    options.program = program_under_test(QX_READER_PROGRAM);
    return options;
}

// The lines of the text the reader's document was made from.
inline std::vector<std::string> reader_source_lines() {
    return document_source_lines(QX_READER_TEXT);
}

}  // namespace test::e2e
