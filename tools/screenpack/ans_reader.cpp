#include "screenpack/ans_reader.h"

#include <algorithm>
#include <cstdio>

#include "platform/code_page.h"
#include "screenpack/art_canvas.h"
#include "screenpack/art_format.h"
#include "screenpack/control_sequence.h"
#include "screenpack/pen.h"
#include "source_errors.h"
#include "stand_ins.h"
#include "text_reading.h"
#include "utf8.h"

namespace screenpack {
namespace {

using tool_source::ProblemKind;

constexpr char ESC = 27;
constexpr int TAB_COLUMNS = 8;
constexpr int ICE_MODE = 33;

std::string hex(int code) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X", code);
    return buffer;
}

std::string describe(char32_t ch) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
    std::string name = std::string("character ") + buffer;
    if (ch >= 0x20) {
        char utf8[4];
        name += " '" + std::string(utf8, pc::encode_utf8(ch, utf8)) + "'";
    }
    return name;
}

// Longer sequences are named by their start: a message is one line.
constexpr std::size_t NAMED_BYTES = 24;

// A sequence as a message names it: "ESC[6n"; a control byte in it as ^X, a byte of 127 or
// over in hex.
std::string escape_text(std::string_view text) {
    std::string name = "ESC";
    for (const char c : text.substr(0, NAMED_BYTES)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            name += std::string("^") + static_cast<char>('@' + byte);
        } else if (byte >= 0x7F) {
            name += "\\x" + hex(byte);
        } else {
            name.push_back(c);
        }
    }
    return text.size() > NAMED_BYTES ? name + "..." : name;
}
std::string escape_text(const Escape& escape) {
    return escape_text(escape.text);
}

// Reports a terminal sends back (ESC[6n, the cursor's place; ESC[c, what the terminal is):
// they draw nothing.
bool is_report(const Escape& escape) {
    return escape.final == 'n' || escape.final == 'c';
}

// Mode codes that change nothing on this screen, as the renderer takes them: line wrap
// (?7, 7), the cursor (?25) and the PC's video modes (=N).
bool is_ignored_mode(const Escape& escape) {
    const int mode = escape.param(0, 0);
    return escape.marker == '=' || (escape.marker == '?' && (mode == 7 || mode == 25)) ||
           (escape.marker == 0 && mode == 7);
}

// The page's code of the one character of `text` (UTF-8), when it is printable there; else -1.
int one_code(const pc::CodePage& page, std::string_view text) {
    std::size_t pos = 0;
    char32_t ch = 0;
    if (text.empty() || !tool_utf8::decode(text, pos, ch) || pos != text.size()) {
        return -1;
    }
    const int code = page.code_of(ch);
    return code >= 0x20 && code != 0x7F ? code : -1;
}

class AnsReader {
  public:
    AnsReader(std::string_view bytes, const std::string& file_name, bool utf8, bool ice,
              ArtFormat dialect, const pc::CodePage& page, const LackingCharacters& lacking)
        : bytes_(bytes),
          errors_(file_name),
          warnings_(file_name),
          page_(page),
          page_name_("code page " + std::to_string(page.number)),
          lacking_(lacking),
          utf8_(utf8),
          terminal_lines_(utf8 && std::any_of(bytes.begin(), bytes.end(),
                                              [](char c) { return (c & 0x80) != 0; })),
          ice_mode_(ice),
          dialect_(dialect) {}

    ReadResult read(int first_row) {
        while (pos_ < bytes_.size()) {
            step();
        }
        if (mapped_cells_ > 0) {
            warnings_.add({"a cell is drawn in a colour the PC does not have, shown in the "
                           "nearest of its 16",
                           "cells drawn in colours the PC does not have, shown in the nearest "
                           "of its 16"},
                          mapped_at_.line, mapped_at_.column, mapped_cells_);
        }
        ReadResult result;
        result.grid = canvas_.window(first_row - 1);
        result.height = canvas_.height();
        result.record.bright_backgrounds = ice_mode_ || pen_.used_bright_background();
        result.errors = errors_.lines("");
        result.warnings = warnings_.lines("warning: ");
        return result;
    }

  private:
    struct Place {
        std::size_t line = 0;
        std::size_t column = 0;
    };

    // The place of the item (character or escape sequence) that the step began with.
    Place place() {
        for (; counted_to_ < item_start_; ++counted_to_) {
            const bool continues = (static_cast<unsigned char>(bytes_[counted_to_]) & 0xC0) == 0x80;
            column_ += utf8_ && continues ? 0 : 1;
        }
        return Place{line_, column_};
    }
    void error(const ProblemKind& kind) {
        const Place at = place();
        errors_.add(kind, at.line, at.column);
    }
    void warning(const ProblemKind& kind) {
        const Place at = place();
        warnings_.add(kind, at.line, at.column);
    }

    void step() {
        item_start_ = pos_;
        const char byte = bytes_[pos_];
        if (col_ == ART_COLS && !ends_terminal_line(byte)) {
            // Past the row's end: whatever comes next starts the next row.
            col_ = 0;
            ++row_;
        }
        if (dialect_ == ArtFormat::pcboard && byte == '@' && pcboard_code()) {
            return;
        }
        if (dialect_ == ArtFormat::avatar && avatar_code()) {
            return;
        }
        if (byte == ESC) {
            escape();
        } else if (byte == '\r') {
            ++pos_;
        } else if (byte == '\n') {
            ++pos_;
            ++row_;
            col_ = 0;
            ++line_;
            counted_to_ = pos_;
            column_ = 1;
        } else if (byte == '\t') {
            ++pos_;
            col_ = std::min(ART_COLS, col_ + TAB_COLUMNS);
        } else {
            character();
        }
    }

    // A terminal that has just filled a row's last column waits to wrap until the next
    // character, so in terminal art a line end there ends that row and adds no empty one.
    // Code page 437 and plain ASCII art keep the renderer's reading, which wraps at once.
    bool ends_terminal_line(char byte) const {
        return terminal_lines_ && (byte == '\r' || byte == '\n');
    }

    // PCBoard's codes: @X and two hex digits (background, foreground: a PC attribute), @CLS@
    // (clear) and @POS:n@ (column n). False when the @ starts no code: it is a character.
    bool pcboard_code() {
        const std::string_view rest = bytes_.substr(pos_);
        const auto hex_digit = [](char c) {
            const char upper = c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
            return upper >= '0' && upper <= '9'   ? upper - '0'
                   : upper >= 'A' && upper <= 'F' ? upper - 'A' + 10
                                                  : -1;
        };
        if (rest.size() >= 4 && rest[1] == 'X' && hex_digit(rest[2]) >= 0 &&
            hex_digit(rest[3]) >= 0) {
            pen_.set_colours(hex_digit(rest[3]), hex_digit(rest[2]), false);
            pos_ += 4;
            return true;
        }
        if (rest.substr(0, 5) == "@CLS@") {
            clear_screen();
            pos_ += 5;
            return true;
        }
        if (rest.substr(0, 5) == "@POS:") {
            std::size_t end = 5;
            int column = 0;
            while (end < rest.size() && end < 8 && rest[end] >= '0' && rest[end] <= '9') {
                column = column * 10 + (rest[end++] - '0');
            }
            if (end > 5 && end < rest.size() && rest[end] == '@') {
                col_ = std::clamp(column, 1, ART_COLS) - 1;
                pos_ += end + 1;
                return true;
            }
        }
        return false;
    }

    // Avatar/0's codes: ^L (clear), ^Y c n (n copies of c), and ^V with an attribute (^A),
    // blink (^B), cursor moves (^C up, ^D down, ^E left, ^F right, ^H row column) or the
    // line's end erased (^G, which draws nothing here). False for any other byte.
    bool avatar_code() {
        constexpr char CLEAR = 12, REPEAT = 25, COMMAND = 22;
        const char byte = bytes_[pos_];
        const std::size_t left = bytes_.size() - pos_;
        if (byte == CLEAR) {
            clear_screen();
            pen_.set_colours(3, 0, false);
            ++pos_;
            return true;
        }
        if (byte == REPEAT && left >= 3) {
            const auto ch = static_cast<std::uint8_t>(bytes_[pos_ + 1]);
            const int count = static_cast<std::uint8_t>(bytes_[pos_ + 2]);
            pos_ += 3;
            for (int i = 0; i < count; ++i) {
                if (col_ == ART_COLS) {
                    col_ = 0;
                    ++row_;
                }
                if (row_ >= ArtCanvas::MAX_ROWS) {
                    past_last_row(static_cast<std::size_t>(count - i));  // at once: it is slow
                    break;
                }
                ch == 0 ? nul() : put(ch);
            }
            return true;
        }
        if (byte != COMMAND || left < 2) {
            return false;
        }
        const int command = static_cast<std::uint8_t>(bytes_[pos_ + 1]);
        const std::size_t length = command == 1 ? 3 : command == 8 ? 4 : 2;
        if (left < length) {
            return false;
        }
        const auto argument = [&](std::size_t i) {
            return static_cast<std::uint8_t>(bytes_[pos_ + 2 + i]);
        };
        switch (command) {
            case 1:
                pen_.set_colours(argument(0) & 0x0F, (argument(0) >> 4) & 0x07, false);
                break;
            case 2:
                pen_.set_blink(true);
                break;
            case 3:
                row_ = std::max(0, row_ - 1);
                break;
            case 4:
                row_ = std::min(ArtCanvas::MAX_ROWS, row_ + 1);
                break;
            case 5:
                col_ = std::max(0, col_ - 1);
                break;
            case 6:
                col_ = std::min(ART_COLS, col_ + 1);
                break;
            case 7:
                break;
            case 8:
                row_ = std::clamp(static_cast<int>(argument(0)), 1, ArtCanvas::MAX_ROWS) - 1;
                col_ = std::clamp(static_cast<int>(argument(1)), 1, ART_COLS) - 1;
                break;
            default:
                error({"unsupported Avatar code ^V^" +
                           std::string(1, static_cast<char>('@' + (command & 0x1F))),
                       "unsupported Avatar codes"});
        }
        pos_ += length;
        return true;
    }

    void clear_screen() {
        canvas_.clear();
        row_ = col_ = 0;
    }

    void character() {
        if (!utf8_) {
            const auto code = static_cast<std::uint8_t>(bytes_[pos_++]);
            code == 0 ? nul() : put(code);
            return;
        }
        const std::size_t start = pos_;
        char32_t ch = 0;
        if (!tool_utf8::decode(bytes_, pos_, ch)) {
            error({"invalid UTF-8", "invalid UTF-8 sequences"});
            pos_ = start + 1;
            return;
        }
        if (ch == 0) {
            nul();
        } else if (ch == 0x7F) {
            put(0x7F);
        } else if (ch < 0x20) {
            error({"control character " + hex(static_cast<int>(ch)) + " in the art",
                   "control characters in the art"});
        } else if (const int code = page_.code_of(ch); code >= 0) {
            put(static_cast<std::uint8_t>(code));
        } else if (lacking_.stand_ins) {
            put(stand_in(ch));
        } else {
            error({describe(ch) + " is not in " + page_name_, "characters not in " + page_name_});
        }
    }

    // The one cell that stands in for a character the page lacks, told as a warning.
    std::uint8_t stand_in(char32_t ch) {
        if (const int code = one_code(page_, tool_source::stand_in(ch, page_)); code >= 0) {
            warning({"a character outside " + page_name_ + ", replaced by a plain stand-in",
                     "characters outside " + page_name_ + " replaced by plain stand-ins"});
            return static_cast<std::uint8_t>(code);
        }
        if (lacking_.latin) {
            char utf8[4];
            const std::string latin =
                lacking_.latin(std::string_view(utf8, pc::encode_utf8(ch, utf8)));
            if (const int code = one_code(page_, latin); code >= 0) {
                warning({"a character outside " + page_name_ + ", written as a Latin letter",
                         "characters outside " + page_name_ + " written as Latin letters"});
                return static_cast<std::uint8_t>(code);
            }
        }
        warning(
            {"a character outside " + page_name_ + " with no stand-in of one cell, shown as '?'",
             "characters outside " + page_name_ + " with no stand-in of one cell, shown as '?'"});
        return '?';
    }

    void nul() {
        warning({"a NUL byte, shown as a blank", "NUL bytes, shown as blanks"});
        put(' ');
    }

    void put(std::uint8_t code) {
        if (row_ >= ArtCanvas::MAX_ROWS) {
            past_last_row(1);
            return;
        }
        canvas_.put(col_++, row_, ArtCell{code, pen_.attribute(), true});
        mapped_cells_ += pen_.inexact() ? 1 : 0;
    }

    // `count` characters that fall past the rows a canvas holds.
    void past_last_row(std::size_t count) {
        const Place at = place();
        errors_.add({"the art goes on past row " + std::to_string(ArtCanvas::MAX_ROWS),
                     "characters past row " + std::to_string(ArtCanvas::MAX_ROWS)},
                    at.line, at.column, count);
    }

    void escape() {
        const Escape escape = parse_escape(bytes_, pos_);
        pos_ += escape.length;
        switch (escape.kind) {
            case EscapeKind::control:
                control(escape);
                break;
            case EscapeKind::osc:
                warning({"an OSC sequence (a terminal's title or link), skipped",
                         "OSC sequences (a terminal's titles or links), skipped"});
                break;
            case EscapeKind::music:
                warning({"ANSI music (" + escape_text(escape.text.substr(0, 2)) + "...^N) skipped",
                         "pieces of ANSI music (ESC[M...^N) skipped"});
                break;
            case EscapeKind::not_control: {
                const std::string name =
                    "ESC " + escape_text(bytes_.substr(item_start_ + 1, 1)).substr(3);
                error({"unsupported escape sequence " + name + ": ESC not followed by [",
                       "escape bytes not followed by [", name});
            } break;
            case EscapeKind::unfinished:
                named_error("unfinished escape sequence", "unfinished escape sequences",
                            escape_text(bytes_.substr(item_start_ + 1, escape.text.size() + 1)));
                break;
            case EscapeKind::cut_short:
                // Nothing follows: the sequence is only a writer's or a transfer's loss.
                warning({"escape sequence " + escape_text(escape) +
                             " cut short by the end of the art, dropped",
                         "escape sequences cut short by the end of the art, dropped"});
                break;
        }
    }

    void control(const Escape& escape) {
        const int count = std::max(1, escape.param(0, 1));
        if (is_report(escape)) {
            return;
        }
        if (escape.marker != 0 && escape.final != 'h' && escape.final != 'l') {
            unsupported(escape);
            return;
        }
        switch (escape.final) {
            case 'm': {
                PenNotes notes;
                pen_.select_graphic_rendition(escape.params, notes);
                colour_notes(escape, notes);
                break;
            }
            case 't':
                pablo_colour(escape);
                break;
            case 'A':
                row_ = std::max(0, row_ - count);
                break;
            case 'B':
                row_ = std::min(ArtCanvas::MAX_ROWS, row_ + count);
                break;
            case 'C':
                col_ = std::min(ART_COLS, col_ + count);
                break;
            case 'D':
                col_ = std::max(0, col_ - count);
                break;
            case 'E':  // the start of a line below
                row_ = std::min(ArtCanvas::MAX_ROWS, row_ + count);
                col_ = 0;
                break;
            case 'F':  // the start of a line above
                row_ = std::max(0, row_ - count);
                col_ = 0;
                break;
            case 'H':
            case 'f':
                position(escape, escape.param(0, 1), escape.param(1, 1));
                break;
            case 'G':
            case '`':
                position(escape, row_ + 1, escape.param(0, 1));
                break;
            case 'd':
                position(escape, escape.param(0, 1), col_ + 1);
                break;
            case 's':
                saved_row_ = row_, saved_col_ = col_;
                break;
            case 'u':
                row_ = saved_row_, col_ = saved_col_;
                break;
            case 'J':
                if (escape.param(0, 0) == 2) {
                    clear_screen();
                }
                break;
            case 'K':
                break;
            case 'h':
            case 'l':
                mode(escape);
                break;
            default:
                unsupported(escape);
        }
    }

    void unsupported(const Escape& escape) {
        named_error("unsupported escape sequence", "unsupported escape sequences",
                    escape_text(escape));
    }

    // An error of a kind whose message names the sequence: "unsupported escape sequence
    // ESC[6n", or "3 unsupported escape sequences; the first here: ESC[6n".
    void named_error(const std::string& one, const std::string& many, const std::string& name) {
        error({one + " " + name, many, name});
    }

    // Moves to `row` and `column` (from 1; 0 is 1, as terminals take it).
    void position(const Escape& escape, int row, int column) {
        if (column > ART_COLS) {
            error({"the art is wider than 80 columns: " + escape_text(escape) +
                       " moves to column " + std::to_string(column),
                   "cursor positions past column 80: the art is wider than the screen"});
            return;
        }
        row_ = std::min(ArtCanvas::MAX_ROWS, std::max(1, row) - 1);
        col_ = std::max(1, column) - 1;
    }

    void mode(const Escape& escape) {
        if (escape.marker == '?' && escape.param(0, 0) == ICE_MODE) {
            ice_mode_ = escape.final == 'h';
        } else if (!is_ignored_mode(escape)) {
            warning({"mode code " + escape_text(escape) + " ignored", "mode codes ignored"});
        }
    }

    void pablo_colour(const Escape& escape) {
        if (escape.params.size() != 4) {
            unsupported(escape);
            return;
        }
        PenNotes notes;
        pen_.pablo_colour(escape.param(0, 0), escape.param(1, 0), escape.param(2, 0),
                          escape.param(3, 0), notes);
        colour_notes(escape, notes);
    }

    void colour_notes(const Escape& escape, const PenNotes& notes) {
        if (notes.typographic >= 0) {
            warning({"SGR " + std::to_string(notes.typographic) +
                         " ignored: a VGA colour screen has no dim, italic, underline or "
                         "strike-through",
                     "SGR codes for dim, italic, underline or strike-through ignored: a VGA "
                     "colour screen has none"});
        }
        if (notes.unknown >= 0) {
            warning({"SGR " + std::to_string(notes.unknown) + " in " + escape_text(escape) +
                         " ignored: not a code of the PC's colours",
                     "SGR codes ignored that are not codes of the PC's colours"});
        }
        if (notes.mapped && mapped_at_.line == 0) {
            mapped_at_ = place();
        }
    }

    std::string_view bytes_;
    tool_source::ProblemTally errors_;
    tool_source::ProblemTally warnings_;
    const pc::CodePage& page_;
    std::string page_name_;  // "code page 866"
    const LackingCharacters& lacking_;
    bool utf8_;
    bool terminal_lines_;  // UTF-8 beyond ASCII: terminal art, laid out as a terminal does
    bool ice_mode_;
    ArtFormat dialect_;
    ArtCanvas canvas_;
    Pen pen_;
    std::size_t pos_ = 0;
    std::size_t item_start_ = 0;
    std::size_t counted_to_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
    int row_ = 0;
    int col_ = 0;
    int saved_row_ = 0;
    int saved_col_ = 0;
    std::size_t mapped_cells_ = 0;
    Place mapped_at_;
};

// UTF-8 text holds no glyph bytes 1-31 outside its escape sequences (an OSC ends with BEL); a
// code page's file may. Bytes of the page that happen to be UTF-8 too are read as the page's
// when that reading looks the more like text (see text_reading.h): "╔╗" in 866 or 437 (C9 BB)
// is not the lone letter U+027B.
bool looks_utf8(std::string_view art, const pc::CodePage& page) {
    for (std::size_t pos = 0; pos < art.size();) {
        const char c = art[pos];
        if (c == ESC) {
            pos += parse_escape(art, pos).length;
            continue;
        }
        if (c > 0 && c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            return false;
        }
        ++pos;
    }
    // ASCII reads alike either way; the reading's decision is a pass of its own.
    const bool ascii = std::none_of(art.begin(), art.end(), [](char c) { return (c & 0x80) != 0; });
    return ascii || tool_text::decide_reading(art, page) == tool_text::Reading::utf8;
}

}  // namespace

ReadResult read_ans(std::string_view bytes, const std::string& file_name, Encoding encoding,
                    const pc::CodePage& page, int first_row, ArtFormat dialect,
                    const LackingCharacters& lacking) {
    const SplitArt split = split_sauce(bytes);
    // PCBoard and Avatar art is in the BBS's code page: its codes are control bytes.
    const bool utf8 =
        encoding == Encoding::utf8 || (encoding == Encoding::automatic &&
                                       dialect == ArtFormat::ansi && looks_utf8(split.art, page));
    const bool ice = split.sauce && non_blink(split.sauce->fields);
    ReadResult result =
        AnsReader(split.art, file_name, utf8, ice, dialect, page, lacking).read(first_row);
    result.format = dialect;
    result.record.has_sauce = split.sauce.has_value();
    if (split.sauce) {
        result.record.sauce = split.sauce->fields;
    }
    if (split.sauce && split.sauce->width > ART_COLS) {
        result.errors.insert(result.errors.begin(),
                             file_name + ": the art is " + std::to_string(split.sauce->width) +
                                 " columns wide, as its SAUCE record says; the screen has " +
                                 std::to_string(ART_COLS));
    }
    return result;
}

}  // namespace screenpack
