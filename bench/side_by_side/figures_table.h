// The one table of the side-by-side benchmark: a row per figure with both programs' medians,
// their ratio, and for the byte rows the lower bound and qordox's ratio to it.
#pragma once

#include <string>
#include <vector>

#include "side_by_side/session.h"

namespace bench {

struct ProgramFigures {
    std::vector<RunFigures> runs;
    std::vector<double> idle_without_mouse_ms;
};

struct TableInfo {
    int runs = 0;
    int cores = 0;
    Timing timing;
    std::string less_version;
    std::string plain_term;
};

double median(std::vector<double> values);

// Prints the table to standard output.
void print_table(const ProgramFigures& qordox, const ProgramFigures& less, const TableInfo& info);

}  // namespace bench
