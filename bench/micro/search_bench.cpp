// The viewer's F1 command over the whole document with a text that is nowhere in it: the
// dialog, the case question, every page examined from the first to the last, and the end
// message (its 1500 ms pass on the scripted host's clock, not in real time).
#include <benchmark/benchmark.h>

#include "data/viewer_state.h"
#include "micro/machine.h"
#include "platform/scripted/scripted_host.h"
#include "viewer/search.h"

namespace bench {
namespace {

constexpr const char* MISSING_TEXT = "no such text";

// One search from the first page; false unless it walked to the end message.
bool search_without_match() {
    auto& machine = pc::scripted::scripted();
    qordox::viewer_state.search_input[0] = '\0';
    qordox::viewer_state.case_sensitive = 0;
    qordox::viewer_state.top_line = 0;
    machine.type(std::string(MISSING_TEXT) + "\r");
    machine.type("\r");  // the case question: the answer as offered
    const std::size_t sleeps = machine.sleeps().size();
    const pc::scripted::RunResult result = pc::scripted::run([] { qordox::search_mode(); });
    return result.returned && machine.sleeps().size() == sleeps + 1 &&
           qordox::viewer_state.top_line == 0;
}

void BM_SearchWalkNoMatch(benchmark::State& state) {
    start_machine();
    draw_viewer(0);
    if (!search_without_match()) {
        state.SkipWithError("the search did not walk to its end message");
        return;
    }
    for (auto _ : state) {
        search_without_match();
    }
    const int pages = (qordox::viewer_state.line_count + qordox::viewer_state.page_rows - 1) /
                      qordox::viewer_state.page_rows;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SearchWalkNoMatch)->Name("search/walk_no_match")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
