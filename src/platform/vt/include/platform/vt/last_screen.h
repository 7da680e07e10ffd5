// The PC screen as it stood at the end, for the terminal's normal screen: its last rows
// (platform/last_screen_rows.h) in colour, each ending with SGR 0 and CR LF. So the farewell
// line or a fatal message stays above the shell's prompt. Allocates nothing: it runs from
// signal handlers too.
#pragma once

#include <span>

#include "platform/last_screen_rows.h"
#include "platform/video_memory.h"
#include "platform/vt/glyphs.h"
#include "platform/vt/output_buffer.h"
#include "platform/vt/sgr.h"

namespace pc::vt {

inline constexpr std::size_t MAX_LAST_SCREEN_BYTES = 128 * 1024;

// `bright_backgrounds`: the screen's blink switch (attribute bit 7 as a bright background).
void encode_last_screen(std::span<const Cell, PAGE_CELLS> cells, bool bright_backgrounds,
                        const SgrTable& sgr, const GlyphTable& glyphs, OutputBuffer& out,
                        int max_rows = PAGE_ROWS);

}  // namespace pc::vt
