// The micro benchmarks of one document image (the binary links exactly one): Google
// Benchmark's own options apply. Files of the scripted host go to a tmpfs (/dev/shm) when
// there is one, so that the export measures the program and not a disk.
#include <benchmark/benchmark.h>
#include <linux/magic.h>
#include <sys/vfs.h>

#include <cstdlib>
#include <string>

#include "data/document_image.h"
#include "data/viewer_state.h"
#include "micro/machine.h"

namespace {

constexpr const char* TMPFS_DIRECTORY = "/dev/shm";

bool is_tmpfs(const char* path) {
    struct statfs info {};
    return statfs(path, &info) == 0 && info.f_type == TMPFS_MAGIC;
}

}  // namespace

int main(int argc, char** argv) {
    const bool tmpfs = is_tmpfs(TMPFS_DIRECTORY);
    if (tmpfs) {
        setenv("TMPDIR", TMPFS_DIRECTORY, 1);
    }
    bench::start_machine();
    const auto& state = qordox::viewer_state;
    const auto table = static_cast<std::size_t>(state.line_table - state.document_image);
    benchmark::AddCustomContext("document", QX_DOCUMENT_NAME);
    benchmark::AddCustomContext("document_lines", std::to_string(state.line_count));
    benchmark::AddCustomContext(
        "document_image_bytes",
        std::to_string(table + 4 * static_cast<std::size_t>(state.line_count)));
    benchmark::AddCustomContext("document_text_bytes",
                                std::to_string(bench::document_text_bytes()));
    benchmark::AddCustomContext("export_directory",
                                tmpfs ? "/dev/shm (tmpfs)" : "TMPDIR (not tmpfs)");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
