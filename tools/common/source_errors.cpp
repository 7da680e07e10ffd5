#include "source_errors.h"

#include <algorithm>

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

void limit_lines(std::vector<std::string>& lines) {
    if (lines.size() <= MAX_SOURCE_ERRORS) {
        return;
    }
    // A file's own limit line is one of them already: the run's limit replaces it.
    lines.resize(MAX_SOURCE_ERRORS);
    lines.push_back("too many errors; stopped after the first " +
                    std::to_string(MAX_SOURCE_ERRORS));
}

void ProblemTally::add(const ProblemKind& kind, std::size_t line, std::size_t column,
                       std::size_t count) {
    const auto known = std::find_if(kinds_.begin(), kinds_.end(), [&](const Entry& entry) {
        return entry.kind.many == kind.many;
    });
    if (known != kinds_.end()) {
        known->count += count;
        return;
    }
    kinds_.push_back(Entry{kind, line, column, count});
}

std::vector<std::string> ProblemTally::lines(const std::string& label) const {
    std::vector<std::string> out;
    for (const Entry& entry : kinds_) {
        const std::string place = file_name_ + ":" + std::to_string(entry.line) + ":" +
                                  std::to_string(entry.column) + ": " + label;
        out.push_back(entry.count == 1
                          ? place + entry.kind.one
                          : place + std::to_string(entry.count) + " " + entry.kind.many +
                                "; the first here" +
                                (entry.kind.first.empty() ? "" : ": " + entry.kind.first));
    }
    return out;
}

}  // namespace tool_source
