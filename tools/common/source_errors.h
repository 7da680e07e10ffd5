// Errors in a source file as "FILE:LINE:COL: what is wrong", collected in order up to a limit,
// so that one run tells everything to fix without burying the first errors; and problems that
// recur told once per kind, with their count and first place.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tool_source {

// Stop collecting after this many errors: the first ones tell what to fix. The limit counts
// the lines of one run, over all its inputs (see limit_lines).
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

// Cuts `lines` (a run's errors, from all its inputs) to MAX_SOURCE_ERRORS and, when it cut,
// adds one line saying so.
void limit_lines(std::vector<std::string>& lines);

// One kind of problem as told: `one` for a single occurrence ("a NUL byte, shown as a
// blank"), `many` after the count of several ("NUL bytes, shown as blanks").
struct ProblemKind {
    std::string one;
    std::string many;
    // What the first one was ("ESC[6n"), told after "the first here" when there were several;
    // not part of the kind.
    std::string first = {};
};

// Problems of a file, told once per kind: "FILE:LINE:COL: warning: 141 NUL bytes, shown as
// blanks; the first here" (then ": " and the first's `first`, when it has one), or the `one` text
// alone when there was one. A kind is known by its `many` text; the first occurrence's place and
// texts are kept.
class ProblemTally {
  public:
    explicit ProblemTally(std::string file_name) : file_name_(std::move(file_name)) {}

    // Counts `count` occurrences (cells, bytes, sequences) at `line` and `column` (from 1).
    void add(const ProblemKind& kind, std::size_t line, std::size_t column, std::size_t count = 1);
    bool empty() const { return kinds_.empty(); }

    // One line per kind, in the order the kinds first occurred. `label` goes between the
    // place and the text: "warning: " for warnings, "" for errors.
    std::vector<std::string> lines(const std::string& label) const;

  private:
    struct Entry {
        ProblemKind kind;
        std::size_t line;
        std::size_t column;
        std::size_t count;
    };
    std::string file_name_;
    std::vector<Entry> kinds_;
};

}  // namespace tool_source
