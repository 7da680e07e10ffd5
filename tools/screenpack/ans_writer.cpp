#include "screenpack/ans_writer.h"

#include <algorithm>

#include "platform/code_page.h"
#include "platform/vt/colours.h"
#include "screenpack/sauce.h"

namespace screenpack {
namespace {

// Characters that a viewer would take as controls; in UTF-8 0 (its glyph is a blank) and the
// codes the page has no character for, which would read back as blanks.
bool unwritable(std::uint8_t ch, const pc::CodePage& page, bool utf8) {
    if (utf8) {
        return ch == 0 || page.glyphs[ch] == 0;
    }
    return ch == 0 || ch == 9 || ch == 10 || ch == 13 || ch == 26 || ch == 27;
}

// How the writer gives colours: `palette`, when set, is what the attribute's nibbles stand for,
// its background of 16 with `bright_backgrounds`.
struct Colours {
    const pc::Palette* palette = nullptr;
    bool bright_backgrounds = false;
};

class Writer {
  public:
    Writer(const pc::CodePage& page, bool utf8, bool terminal_lines, const char* mode,
           Colours colours)
        : page_(page),
          utf8_(utf8),
          terminal_lines_(terminal_lines),
          colours_(colours),
          // ESC[0m sets the VGA's colours, not the palette's: the first cell gives its own.
          attr_(colours.palette ? NO_ATTR : DEFAULT_ATTR) {
        out_ = std::string(mode) + "\x1b[0m";
    }

    bool row(const ArtGrid& grid, int row, std::string& error) {
        const int length = drawn_length(grid, row);
        for (int col = 0; col < length;) {
            const ArtCell& cell = cell_at(grid, col, row);
            if (!cell.written) {
                int run = 1;
                while (col + run < length && !cell_at(grid, col + run, row).written) {
                    ++run;
                }
                out_ += "\x1b[" + std::to_string(run) + "C";
                col += run;
                continue;
            }
            if (unwritable(cell.ch, page_, utf8_)) {
                error = "row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1) +
                        " holds character " + std::to_string(cell.ch) + ", which this .ans " +
                        "cannot hold" + (utf8_ ? "" : " (write it as UTF-8)");
                return false;
            }
            set_attr(cell.attr);
            character(cell.ch);
            ++col;
        }
        // A full row goes on in the next row by itself, but in terminal art only a line end
        // leaves it.
        if (length < ART_COLS || terminal_lines_) {
            out_ += "\r\n";
        }
        return true;
    }

    std::string finish() { return out_ + "\x1b[0m"; }

  private:
    void set_attr(std::uint8_t attr) {
        if (attr == attr_) {
            return;
        }
        attr_ = attr;
        out_ += "\x1b[0";
        out_ += (attr_ & 0x08) ? ";1" : "";
        out_ += (attr_ & 0x80) ? ";5" : "";
        out_ += ";3" + std::to_string(pc::vt::ansi_index(attr_ & 0x07));
        out_ += ";4" + std::to_string(pc::vt::ansi_index((attr_ >> 4) & 0x07)) + "m";
        if (colours_.palette) {
            const int background = colours_.bright_backgrounds ? attr_ >> 4 : (attr_ >> 4) & 0x07;
            out_ += pablo_colour(1, (*colours_.palette)[attr_ & 0x0F]);
            out_ += pablo_colour(0, (*colours_.palette)[background]);
        }
    }

    static std::string pablo_colour(int which, const pc::Rgb& rgb) {
        return "\x1b[" + std::to_string(which) + ";" + std::to_string(rgb.red) + ";" +
               std::to_string(rgb.green) + ";" + std::to_string(rgb.blue) + "t";
    }

    void character(std::uint8_t ch) {
        if (utf8_) {
            char bytes[4];
            out_.append(bytes, pc::encode_utf8(page_.glyph(ch), bytes));
        } else {
            out_.push_back(static_cast<char>(ch));
        }
    }

    const pc::CodePage& page_;
    bool utf8_;
    bool terminal_lines_;
    Colours colours_;
    std::string out_;
    static constexpr int NO_ATTR = -1;
    int attr_;
};

WriteResult write_rows(const ArtGrid& grid, int last_row, const pc::CodePage& page, bool utf8,
                       bool terminal_lines, const char* mode, Colours colours) {
    Writer writer(page, utf8, terminal_lines, mode, colours);
    WriteResult result;
    for (int row = 0; row <= last_row; ++row) {
        if (!writer.row(grid, row, result.error)) {
            return result;
        }
    }
    result.ans = writer.finish();
    return result;
}

}  // namespace

WriteResult write_ans(const ArtGrid& grid, const pc::CodePage& page, bool utf8,
                      const qordox::ScreenRecord& record, const pc::Palette* palette) {
    int last_row = ART_ROWS - 1;
    while (last_row >= 0 && drawn_length(grid, last_row) == 0) {
        --last_row;
    }
    const bool says_non_blink = record.has_sauce && non_blink(record.sauce);
    // The mode code only where the SAUCE record does not already say what bit 7 means.
    const char* mode = record.bright_backgrounds == says_non_blink ? ""
                       : record.bright_backgrounds                 ? "\x1b[?33h"
                                                                   : "\x1b[?33l";
    const Colours colours{palette, record.bright_backgrounds};
    WriteResult result = write_rows(grid, last_row, page, utf8, false, mode, colours);
    // UTF-8 art with characters beyond ASCII reads back as terminal art (ans_reader.h), where
    // only a line end leaves a full row: written again so, with the same characters.
    if (utf8 && result.error.empty() &&
        std::any_of(result.ans.begin(), result.ans.end(), [](char c) { return (c & 0x80) != 0; })) {
        result = write_rows(grid, last_row, page, utf8, true, mode, colours);
    }
    if (!result.error.empty()) {
        return result;
    }
    if (record.has_sauce) {
        result.ans += END_OF_FILE;
        result.ans += sauce_bytes(record.sauce, static_cast<std::uint16_t>(last_row + 1));
    } else if (split_sauce(result.ans).sauce) {
        // The art's own text ("SAUCE00" 128 bytes from the end) would read as a record: the
        // end-of-file byte ends the art before it and moves the last 128 bytes on by one.
        result.ans += END_OF_FILE;
    }
    return result;
}

}  // namespace screenpack
