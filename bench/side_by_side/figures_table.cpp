#include "side_by_side/figures_table.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace bench {
namespace {

using Pick = std::function<std::optional<double>(const KeyRecord&)>;

std::vector<double> key_values(const ProgramFigures& program, KeyKind kind, const Pick& pick) {
    std::vector<double> values;
    for (const RunFigures& run : program.runs) {
        for (const KeyRecord& key : run.keys) {
            if (key.kind != kind) {
                continue;
            }
            if (const std::optional<double> value = pick(key)) {
                values.push_back(*value);
            }
        }
    }
    return values;
}

std::vector<double> run_values(
    const ProgramFigures& program,
    const std::function<std::optional<double>(const RunFigures&)>& pick) {
    std::vector<double> values;
    for (const RunFigures& run : program.runs) {
        if (const std::optional<double> value = pick(run)) {
            values.push_back(*value);
        }
    }
    return values;
}

std::string number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string ratio(double a, double b) {
    if (b == 0) {
        return a == 0 ? "1.00" : "-";
    }
    return number(a / b, 2);
}

void print_row(const std::string& name, const std::vector<double>& qordox,
               const std::vector<double>& less, int decimals,
               const std::vector<double>& bound = {}) {
    const double q = median(qordox);
    const double l = median(less);
    std::printf("%-44s %10s %10s %7s", name.c_str(), number(q, decimals).c_str(),
                number(l, decimals).c_str(), ratio(q, l).c_str());
    if (!bound.empty()) {
        const double b = median(bound);
        std::printf(" %8s %9s", number(b, 0).c_str(), ratio(q, b).c_str());
    }
    std::printf("\n");
}

void print_key_rows(const ProgramFigures& qordox, const ProgramFigures& less, KeyKind kind) {
    const std::string name = key_kind_name(kind);
    const auto bytes = [](const KeyRecord& k) { return std::optional<double>(k.answer.bytes); };
    const auto bound = [](const KeyRecord& k) {
        return std::optional<double>(static_cast<double>(k.bound.total()));
    };
    const auto first = [](const KeyRecord& k) { return std::optional<double>(k.answer.first_ms); };
    const auto settle = [](const KeyRecord& k) {
        return std::optional<double>(k.answer.settle_ms);
    };
    print_row(name + ": bytes per key", key_values(qordox, kind, bytes),
              key_values(less, kind, bytes), 1, key_values(qordox, kind, bound));
    print_row(name + ": first byte, ms", key_values(qordox, kind, first),
              key_values(less, kind, first), 3);
    print_row(name + ": settled, ms", key_values(qordox, kind, settle),
              key_values(less, kind, settle), 3);
}

// "n of m": the presses of `kind` whose answer scrolled the terminal.
std::string scrolls(const ProgramFigures& program, KeyKind kind) {
    int scrolled = 0;
    int total = 0;
    for (const RunFigures& run : program.runs) {
        for (const KeyRecord& key : run.keys) {
            if (key.kind == kind) {
                ++total;
                scrolled += key.terminal_scroll ? 1 : 0;
            }
        }
    }
    return std::to_string(scrolled) + " of " + std::to_string(total);
}

int clean_ends(const ProgramFigures& program) {
    return static_cast<int>(std::count_if(program.runs.begin(), program.runs.end(),
                                          [](const RunFigures& r) { return r.ended_cleanly; }));
}

}  // namespace

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void print_table(const ProgramFigures& qordox, const ProgramFigures& less, const TableInfo& info) {
    std::printf("\nqordox and %s side by side: pseudo-terminals of 80x25, TERM=xterm-256color\n",
                info.less_version.c_str());
    std::printf(
        "%d runs on %d cores, interleaved: in each run every key goes to both in turn, "
        "who goes first alternating;\nmedians over all runs, per key over every press of "
        "its kind\n\n",
        info.runs, info.cores);
    std::printf("%-44s %10s %10s %7s %8s %9s\n", "row", "qordox", "less", "ratio", "bound",
                "q/bound");
    for (std::size_t k = 0; k < KEY_KINDS; ++k) {
        print_key_rows(qordox, less, static_cast<KeyKind>(k));
    }
    const auto startup = [](const RunFigures& r) { return r.startup_ms; };
    print_row("Start-up to the first complete frame, ms", run_values(qordox, startup),
              run_values(less, startup), 3);
    const auto idle = [](const RunFigures& r) { return std::optional<double>(r.idle_cpu_ms); };
    print_row("Idle CPU over " + number(info.timing.idle_ms / 1000.0, 0) +
                  " s, ms (xterm-256color: mouse)",
              run_values(qordox, idle), run_values(less, idle), 3);
    print_row("Idle CPU over " + number(info.timing.idle_ms / 1000.0, 0) + " s, ms (" +
                  info.plain_term + ": no mouse)",
              qordox.idle_without_mouse_ms, less.idle_without_mouse_ms, 3);
    const auto peak = [](const RunFigures& r) {
        return std::optional<double>(static_cast<double>(r.peak_kib));
    };
    print_row("Peak memory (VmHWM), KiB", run_values(qordox, peak), run_values(less, peak), 0);

    std::printf(
        "\nratio: qordox / less. bound: the least any writer must send for qordox's own "
        "frames; q/bound: qordox / bound.\n");
    std::printf(
        "Terminal scrolls (SU/SD, index or line feed) in the answers: qordox Down %s, "
        "Up %s; less Down %s, Up %s.\n",
        scrolls(qordox, KeyKind::down).c_str(), scrolls(qordox, KeyKind::up).c_str(),
        scrolls(less, KeyKind::down).c_str(), scrolls(less, KeyKind::up).c_str());
    std::printf(
        "Status line only: a Down on the last page, where at most the status line may "
        "change (qordox has nothing to send;\nless rings the bell and redraws its "
        "prompt).\n");
    std::printf(
        "An answer is complete after %d ms without output; qordox opens its viewer "
        "(Enter on the menu) before the keys.\n",
        info.timing.quiet_ms);
    std::printf("Runs that ended cleanly: qordox %d of %d, less %d of %d.\n", clean_ends(qordox),
                info.runs, clean_ends(less), info.runs);
}

}  // namespace bench
