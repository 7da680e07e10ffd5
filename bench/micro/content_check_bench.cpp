// The start-up check of the linked content block (header, checksum, entries, every line of the
// document), and its checksum alone, zlib's crc32 over the block's used bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include "data/content_block.h"
#include "data/little_endian.h"
#include "platform/startup.h"

namespace bench {
namespace {

std::uint32_t used_length() {
    return qordox::read_u32(qordox::content_block() + qordox::CONTENT_USED_LENGTH_AT);
}

void BM_ContentCheck(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(qordox::content_damage());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * used_length());
}
BENCHMARK(BM_ContentCheck)->Name("content_check");

void BM_ContentCrc(benchmark::State& state) {
    const std::uint8_t* from = qordox::content_block() + qordox::CONTENT_CRC_FROM;
    const uInt length = used_length() - qordox::CONTENT_CRC_FROM;
    for (auto _ : state) {
        benchmark::DoNotOptimize(crc32(0L, from, length));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * used_length());
}
BENCHMARK(BM_ContentCrc)->Name("content_check/crc32_only");

}  // namespace
}  // namespace bench
