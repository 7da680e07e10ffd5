// Errors in a source file as "FILE:LINE:COL: what is wrong", collected in order up to a limit,
// so that one run tells everything to fix without burying the first errors.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tool_source {

// Stop collecting after this many errors: the first ones tell what to fix.
inline constexpr std::size_t MAX_SOURCE_ERRORS = 20;

class SourceErrors {
  public:
    // Appends to `errors`; `file_name` is only used in the messages.
    SourceErrors(const std::string& file_name, std::vector<std::string>& errors)
        : file_name_(file_name), errors_(errors) {}

    // `line` and `column` count from 1; the column counts the source's own characters. Past
    // the limit, one last line says that the run stopped there.
    void add(std::size_t line, std::size_t column, const std::string& what);
    bool full() const { return count_ > MAX_SOURCE_ERRORS; }

  private:
    std::string file_name_;
    std::vector<std::string>& errors_;
    std::size_t count_ = 0;
};

}  // namespace tool_source
