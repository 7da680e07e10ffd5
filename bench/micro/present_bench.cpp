// Presenting frames: the terminal host's frame writer diffing each visible page against what
// the terminal shows and encoding the difference, without I/O. The frames are the viewer's own,
// made on the scripted host: a cycle of one-line scrolls (Down x 20, Up x 20), a cycle of pages
// (PgDn x 8, PgUp x 8), and a full repaint. Counter bytes/frame: what the terminal is sent.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/viewer_state.h"
#include "micro/machine.h"
#include "platform/vt/frame_writer.h"
#include "viewer/viewer.h"

namespace bench {
namespace {

using pc::Frame;
using pc::vt::FrameWriter;
using pc::vt::OutputBuffer;

pc::vt::WriterOptions xterm_256() {
    pc::vt::WriterOptions options;
    options.colours = pc::vt::ColourMode::indexed256;
    options.charset = pc::vt::Charset::utf8;
    return options;
}

Frame frame_of(const Snapshot& snapshot) {
    return Frame{snapshot.cells, &snapshot.moves, 1, 1, false};
}

// The viewer's frames after each move, from the first page; the cycle ends where it began.
std::vector<Snapshot> viewer_frames(void (*forward)(), void (*back)(), int times) {
    start_machine();
    draw_viewer(0);
    std::vector<Snapshot> frames;
    frames.push_back(take_snapshot());
    for (void (*move)() : {forward, back}) {
        for (int i = 0; i < times; ++i) {
            move();
            qordox::show_percent(read_percent());
            frames.push_back(take_snapshot());
        }
    }
    return frames;
}

void present_cycle(benchmark::State& state, const std::vector<Snapshot>& frames) {
    FrameWriter writer(xterm_256());
    OutputBuffer out(FrameWriter::MAX_FRAME_BYTES);
    writer.encode(frame_of(frames.front()), out);  // the terminal shows the first frame
    std::size_t next = 1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        writer.encode(frame_of(frames[next]), out);
        bytes += out.size();
        benchmark::DoNotOptimize(out.view().data());
        next = next + 1 < frames.size() ? next + 1 : 1;
    }
    state.counters["bytes/frame"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_PresentLineScroll(benchmark::State& state) {
    present_cycle(state, viewer_frames(qordox::scroll_down_line, qordox::scroll_up_line, 20));
}
BENCHMARK(BM_PresentLineScroll)->Name("present/line_scroll");

void BM_PresentPage(benchmark::State& state) {
    present_cycle(state, viewer_frames(qordox::page_down, qordox::page_up, 8));
}
BENCHMARK(BM_PresentPage)->Name("present/page");

void BM_PresentRepaint(benchmark::State& state) {
    const std::vector<Snapshot> frames =
        viewer_frames(qordox::scroll_down_line, qordox::scroll_up_line, 0);
    FrameWriter writer(xterm_256());
    OutputBuffer out(FrameWriter::MAX_FRAME_BYTES);
    std::size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        writer.repaint_all();
        writer.encode(frame_of(frames.front()), out);
        bytes += out.size();
        benchmark::DoNotOptimize(out.view().data());
    }
    state.counters["bytes/frame"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentRepaint)->Name("present/repaint");

}  // namespace
}  // namespace bench
