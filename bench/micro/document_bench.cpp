// The document's preparation at start-up: its header read, and every line looked through for
// text beyond ASCII (an ASCII document is read to its end: the longest case).
#include <benchmark/benchmark.h>

#include "data/document_image.h"
#include "data/viewer_state.h"
#include "micro/machine.h"

namespace bench {
namespace {

void BM_PrepareDocument(benchmark::State& state) {
    start_machine();
    for (auto _ : state) {
        qordox::prepare_document();
        benchmark::DoNotOptimize(qordox::document_has_text_beyond_ascii());
    }
    state.counters["lines"] = qordox::viewer_state.line_count;
    state.counters["beyond_ascii"] = qordox::document_has_text_beyond_ascii() ? 1 : 0;
}
BENCHMARK(BM_PrepareDocument)->Name("document/prepare")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
