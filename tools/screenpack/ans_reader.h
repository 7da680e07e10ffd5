// Reads ANSI art (.ans) as the field's renderer (ansilove) draws it, into the cells of the
// 80-column PC screen: a 25-row window of art of any height.
//
// - Text: the reader's code page (its bytes are the page's codes as they stand), or UTF-8 when
//   the file is valid UTF-8 without glyph bytes 1-31, each character the page's code for it.
//   NUL is a blank, 0x7F glyph 127; the other bytes 1-31 are glyphs.
// - LF starts the next row; CR alone does nothing (the renderer's way); a tab moves 8 columns
//   on. A character written in column 80 leaves the cursor past the row's end, and whatever
//   comes next starts the next row.
// - Cursor codes: ESC[nA/B/C/D, ESC[r;cH and f, ESC[s and ESC[u, and as terminals take
//   them ESC[nG and ESC[n` (column), ESC[nd (row), ESC[nE and ESC[nF (start of a line below
//   or above); erase: ESC[2J clears, ESC[J and ESC[K (all forms) change nothing, as the
//   renderer draws them. Reports (ESC[6n, ESC[c) draw nothing.
// - Mode codes: ESC[?33h/l turn bright backgrounds (iCE colours) on and off; ESC[?7h/l,
//   ESC[7h, ESC[=Nh/l and ESC[?25h/l change nothing; other mode codes are ignored with a
//   warning.
// - Colours: see pen.h; PabloDraw's ESC[0;R;G;Bt and ESC[1;R;G;Bt too.
// - OSC sequences and ANSI music (ESC[M or ESC[N ... ^N) are skipped with a warning, and so
//   is a sequence that the end of the art cuts short. A SAUCE record is read (see sauce.h);
//   what follows an end-of-file byte (26) is not art.
// - Other sequences are errors that name them.
// Problems are told once per kind, with their count and the first place, as
// "FILE:LINE:COL: what is wrong", the column counting the source's own characters (an escape
// sequence's too) up to where the problem starts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/screen_record.h"
#include "platform/code_page.h"
#include "screenpack/art_format.h"
#include "screenpack/art_grid.h"
#include "screenpack/cell_art.h"
#include "screenpack/sauce.h"

namespace screenpack {

// `code_page`: the bytes are the page's codes.
enum class Encoding { automatic, utf8, code_page };

// The Latin letters of one character, both in UTF-8 ("Ж" -> "Z", "é" -> "e").
using Transliterate = std::function<std::string(std::string_view)>;

// What becomes of a character of UTF-8 art that the page lacks: an error that names it, or
// with `stand_ins` one cell in its place, so that the art keeps its columns: its plain stand-in
// (see stand_ins.h) where that is one character of the page, else its Latin form (through
// `latin`, when given) where that is, else '?'. Each kind of change is told once, as a warning.
struct LackingCharacters {
    bool stand_ins = false;
    Transliterate latin;
};

struct ReadResult {
    ArtGrid grid;  // the window's 25 rows
    // Whether attribute bit 7 means a bright background (SAUCE's non-blink flag, ESC[?33h, or
    // a bright background colour) rather than blink, and the art's SAUCE record's fields.
    qordox::ScreenRecord record;
    int height = 0;  // rows of the whole art, up to the last one drawn in
    std::vector<std::string> errors;
    std::vector<std::string> warnings;  // "FILE:LINE:COL: warning: ..."
    ArtFormat format = ArtFormat::ansi;
    // What the art carries beside its cells: its own palette (with PaletteUse::nearest_vga
    // its cells are in the nearest of the VGA's colours; with keep, `shown_palette` is set
    // where it differs from the VGA's) and font (with keep, `shown_font` is the 8x16 font of
    // 256 characters the screen is shown in, where the art has one).
    std::optional<Palette> palette;
    std::optional<Palette> shown_palette;
    std::optional<ArtFont> font;
    std::optional<ArtFont> shown_font;
    bool ok() const { return errors.empty(); }
};

// `page` is the reader's code page. `first_row` (1-based) is the window's first row of the
// art. `dialect` is ANSI, PCBoard (with its @X colour codes, @CLS@ and @POS:n@) or Avatar/0
// (its ^L, ^Y and ^V codes), the last two in the page's bytes.
ReadResult read_ans(std::string_view bytes, const std::string& file_name, Encoding encoding,
                    const pc::CodePage& page, int first_row = 1,
                    ArtFormat dialect = ArtFormat::ansi, const LackingCharacters& lacking = {});

// Art of any format (see art_format.h and binary_formats.h), read as read_ans reads ANSI; the
// binary formats' cells are the page's codes.
ReadResult read_art(std::string_view bytes, const std::string& file_name, Encoding encoding,
                    const pc::CodePage& page, int first_row = 1,
                    PaletteUse palette_use = PaletteUse::nearest_vga,
                    const LackingCharacters& lacking = {});

}  // namespace screenpack
