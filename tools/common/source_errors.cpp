#include "source_errors.h"

namespace tool_source {

void SourceErrors::add(std::size_t line, std::size_t column, const std::string& what) {
    if (full()) {
        return;
    }
    ++count_;
    const std::string place =
        file_name_ + ":" + std::to_string(line) + ":" + std::to_string(column);
    if (full()) {
        errors_.push_back(place + ": too many errors; stopped after the first " +
                          std::to_string(MAX_SOURCE_ERRORS));
        return;
    }
    errors_.push_back(place + ": " + what);
}

}  // namespace tool_source
