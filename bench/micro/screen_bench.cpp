// Drawing into video memory: a viewer page (22 lines through text_window, each padded to 80
// cells) at every page of the document in turn, and the expansion of the two packed screens.
#include <benchmark/benchmark.h>

#include "data/built_in_screens.h"
#include "data/packed_screen.h"
#include "data/viewer_state.h"
#include "micro/machine.h"
#include "screen/text_screen.h"
#include "viewer/viewer.h"

namespace bench {
namespace {

void BM_DrawPage(benchmark::State& state) {
    start_machine();
    const std::int16_t last_top = static_cast<std::int16_t>(qordox::viewer_state.last_line -
                                                            qordox::viewer_state.page_rows + 1);
    std::int16_t top = 0;
    for (auto _ : state) {
        qordox::draw_page(top);
        benchmark::ClobberMemory();
        top = top + qordox::viewer_state.page_rows <= last_top
                  ? static_cast<std::int16_t>(top + qordox::viewer_state.page_rows)
                  : 0;
    }
}
BENCHMARK(BM_DrawPage)->Name("draw_page");

void unpack(benchmark::State& state, qordox::PackedScreen screen, std::uint16_t length) {
    start_machine();
    for (auto _ : state) {
        qordox::unpack_screen(screen, qordox::screen_target, length);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * length);
}

void BM_UnpackMenuScreen(benchmark::State& state) {
    unpack(state, qordox::menu_screen(), qordox::menu_screen_length());
}
BENCHMARK(BM_UnpackMenuScreen)->Name("unpack_screen/menu");

void BM_UnpackExitScreen(benchmark::State& state) {
    unpack(state, qordox::exit_screen(), qordox::exit_screen_length());
}
BENCHMARK(BM_UnpackExitScreen)->Name("unpack_screen/exit");

}  // namespace
}  // namespace bench
