// The menu's export: ASCII.DOX written with its progress box, on the scripted host, whose
// files live in a private directory under TMPDIR (the benchmark's main points it at a tmpfs).
// Bytes per second count the document's text, line ends left out.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "micro/machine.h"
#include "platform/scripted/scripted_host.h"
#include "viewer/ascii_export.h"

namespace bench {
namespace {

bool export_once() {
    auto& machine = pc::scripted::scripted();
    machine.type("x");  // the key that closes the box
    return pc::scripted::run([] { qordox::export_ascii(); }).returned;
}

void BM_Export(benchmark::State& state) {
    start_machine();
    const std::size_t text = document_text_bytes();
    if (!export_once()) {
        state.SkipWithError("the export did not finish");
        return;
    }
    const auto file = std::filesystem::path(pc::scripted::scripted().directory()) / "ASCII.DOX";
    std::error_code error;
    const auto written = std::filesystem::file_size(file, error);
    for (auto _ : state) {
        export_once();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text));
    state.counters["file_bytes"] = error ? -1.0 : static_cast<double>(written);
}
BENCHMARK(BM_Export)->Name("export/ascii_dox")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
