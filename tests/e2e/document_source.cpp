/*
 * Reads a file into lines split at LF; one that cannot be opened gives an empty list.
 */
#include "e2e/document_source.h"

#include <fstream>

namespace test::e2e {

std::vector<std::string> document_source_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace test::e2e
