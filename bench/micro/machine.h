// The emulated PC on the scripted host, made ready for the micro benchmarks: the system's state
// as at program start, the viewer's two windows as main makes them, and the linked document
// prepared. Also snapshots of the visible page for replaying frames through the writer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/console.h"
#include "platform/video_memory.h"

namespace bench {

// Back to program start with the viewer's windows and the document (scripted host).
void start_machine();

// The viewer's screen as run_viewer first draws it, with `top` on the first text row.
void draw_viewer(std::int16_t top);

// The read percentage of the viewer at its top_line, as the status bar shows it.
double read_percent();

// The visible page and the row moves made since the last snapshot.
struct Snapshot {
    std::array<pc::Cell, pc::PAGE_CELLS> cells{};
    pc::RowMoveLog moves;
};
Snapshot take_snapshot();

// The number of characters in the document's lines (line ends not counted).
std::size_t document_text_bytes();

}  // namespace bench
