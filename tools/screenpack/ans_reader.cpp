#include "screenpack/ans_reader.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"
#include "source_errors.h"
#include "utf8.h"

namespace screenpack {
namespace {

constexpr std::size_t SAUCE_BYTES = 128;
constexpr std::size_t SAUCE_COMMENTS_AT = 104;
constexpr std::size_t COMMENT_LINE_BYTES = 64;
constexpr std::string_view COMMENT_ID = "COMNT";
constexpr char END_OF_FILE = 26;
constexpr char ESC = 27;
constexpr int TAB_STOP = 8;

// A control sequence: ESC [ parameters final.
struct ControlSequence {
    std::vector<int> params;  // empty parameters read as 0
    bool is_private = false;  // ESC [ ? ...
    char final = 0;
    std::string text;  // as written, for messages
};

class AnsReader {
  public:
    AnsReader(std::string_view bytes, const std::string& file_name, bool utf8)
        : bytes_(bytes), errors_(file_name, result_.errors), utf8_(utf8) {}

    ReadResult read() {
        while (pos_ < bytes_.size() && !errors_.full()) {
            step();
        }
        return std::move(result_);
    }

  private:
    // At the item (character or escape sequence) that the step began with.
    void error(const std::string& what) { errors_.add(line_, column_of(item_start_), what); }

    // The source column of byte `at`: characters since the line's start, plus one. In UTF-8
    // a character is a byte that does not continue a sequence.
    std::size_t column_of(std::size_t at) const {
        std::size_t column = 1;
        for (std::size_t i = line_start_; i < at; ++i) {
            column += utf8_ && (static_cast<unsigned char>(bytes_[i]) & 0xC0) == 0x80 ? 0 : 1;
        }
        return column;
    }

    void step() {
        item_start_ = pos_;
        const char byte = bytes_[pos_];
        if (byte == ESC) {
            escape();
        } else if (byte == '\r') {
            ++pos_;
            col_ = 0;
        } else if (byte == '\n') {
            ++pos_;
            ++line_;
            line_start_ = pos_;
            ++row_;
            col_ = 0;
        } else if (byte == '\t') {
            ++pos_;
            col_ = std::min(ART_COLS - 1, (col_ / TAB_STOP + 1) * TAB_STOP);
        } else {
            character();
        }
    }

    void character() {
        const std::size_t start = pos_;
        char32_t ch = static_cast<unsigned char>(bytes_[pos_]);
        int code = static_cast<int>(ch);
        if (utf8_) {
            if (!tool_utf8::decode(bytes_, pos_, ch)) {
                error("invalid UTF-8");
                pos_ = start + 1;
                return;
            }
            if (ch < 0x20 || ch == 0x7F) {
                error("control character " + hex(static_cast<int>(ch)) + " in the art");
                return;
            }
            code = pc::unicode_to_cp437(ch);
            if (code < 0) {
                error(describe(ch) + " is not in code page 437");
                return;
            }
        } else {
            ++pos_;
            if (code == 0) {
                error("control character 00 in the art");
                return;
            }
        }
        put(static_cast<std::uint8_t>(code));
    }

    void put(std::uint8_t code) {
        if (row_ >= ART_ROWS) {
            if (!reported_too_tall_) {
                error("the art does not fit: it goes on past row 25");
                reported_too_tall_ = true;
            }
            return;
        }
        cell_at(result_.grid, col_, row_) = ArtCell{code, attribute(), true};
        if (++col_ == ART_COLS) {  // DOS wraps at once after column 80
            col_ = 0;
            ++row_;
        }
    }

    std::uint8_t attribute() const {
        return static_cast<std::uint8_t>((fg_ | (bold_ ? 8 : 0)) | bg_ << 4 | (blink_ ? 0x80 : 0));
    }

    void escape() {
        ControlSequence sequence;
        if (!parse_control_sequence(sequence)) {
            return;
        }
        if (sequence.is_private) {
            error("unsupported escape sequence " + sequence.text);
            return;
        }
        const int n = sequence.params.empty() ? 0 : sequence.params[0];
        const int count = std::max(1, n);
        switch (sequence.final) {
            case 'm':
                select_graphic_rendition(sequence);
                break;
            case 'A':
                row_ = std::max(0, row_ - count);
                break;
            case 'B':
                row_ += count;
                break;
            case 'C':
                col_ = std::min(ART_COLS - 1, col_ + count);
                break;
            case 'D':
                col_ = std::max(0, col_ - count);
                break;
            case 'H':
            case 'f':
                row_ = std::max(1, n) - 1;
                col_ =
                    std::clamp(sequence.params.size() > 1 ? sequence.params[1] : 1, 1, ART_COLS) -
                    1;
                break;
            case 'J':
                if (n == 2) {
                    result_.grid = ArtGrid{};
                    row_ = col_ = 0;
                    break;
                }
                [[fallthrough]];
            default:
                error("unsupported escape sequence " + sequence.text);
        }
    }

    // Reads ESC [ [?] digits and semicolons, then a final byte; pos_ goes past it.
    bool parse_control_sequence(ControlSequence& sequence) {
        const std::size_t start = pos_;
        ++pos_;
        if (pos_ >= bytes_.size() || bytes_[pos_] != '[') {
            error("unsupported escape sequence: ESC not followed by [");
            return false;
        }
        ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == '?') {
            sequence.is_private = true;
            ++pos_;
        }
        int value = 0;
        bool any = false;
        while (pos_ < bytes_.size()) {
            const char c = bytes_[pos_++];
            if (c >= '0' && c <= '9') {
                value = std::min(value * 10 + (c - '0'), 9999);
                any = true;
            } else if (c == ';' || c == ':') {  // ':' separates sub-parameters
                sequence.params.push_back(value);
                value = 0;
                any = false;
            } else if (c >= 0x40 && c <= 0x7E) {
                if (any || !sequence.params.empty()) {
                    sequence.params.push_back(value);
                }
                sequence.final = c;
                sequence.text = "ESC" + std::string(bytes_.substr(start + 1, pos_ - start - 1));
                return true;
            } else {
                break;
            }
        }
        error("unfinished escape sequence");
        return false;
    }

    void select_graphic_rendition(const ControlSequence& sequence) {
        const std::vector<int> params =
            sequence.params.empty() ? std::vector<int>{0} : sequence.params;
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int p = params[i];
            if (p == EXTENDED_FOREGROUND || p == EXTENDED_BACKGROUND) {
                // The rest of the sequence are the colour's own numbers, not attributes.
                error(sequence.text + " is " + extended_colour_name(params, i) +
                      ", but the art has 16 colours: use " + PALETTE_HINT);
                return;
            }
            if (!apply_attribute(p)) {
                error("SGR " + std::to_string(p) + " in " + sequence.text +
                      " is not in the format: it holds " + PALETTE_HINT);
            }
        }
    }

    // "a 256-colour code" or "a 24-bit colour code", from the number after 38 or 48.
    static std::string extended_colour_name(const std::vector<int>& params, std::size_t at) {
        const int kind = at + 1 < params.size() ? params[at + 1] : -1;
        return kind == 5   ? "a 256-colour code"
               : kind == 2 ? "a 24-bit colour code"
                           : "an extended colour code";
    }

    bool apply_attribute(int p) {
        if (p == 0) {
            fg_ = 7, bg_ = 0, bold_ = false, blink_ = false;
        } else if (p == 1) {
            bold_ = true;
        } else if (p == 22) {
            bold_ = false;
        } else if (p == 5) {
            blink_ = true;
        } else if (p == 25) {
            blink_ = false;
        } else if (p >= 30 && p <= 37) {
            fg_ = ANSI_TO_PC[p - 30];
        } else if (p == 39) {
            fg_ = 7;
        } else if (p >= 90 && p <= 97) {
            fg_ = ANSI_TO_PC[p - 90], bold_ = true;
        } else if (p >= 40 && p <= 47) {
            bg_ = ANSI_TO_PC[p - 40];
        } else if (p == 49) {
            bg_ = 0;
        } else {
            return false;
        }
        return true;
    }

    static constexpr int EXTENDED_FOREGROUND = 38;
    static constexpr int EXTENDED_BACKGROUND = 48;
    static constexpr const char* PALETTE_HINT =
        "16 foregrounds (SGR 30-37, 90-97, or 1 for bright), 8 backgrounds (SGR 40-47) and "
        "blink (SGR 5)";

    static std::string hex(int code) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%02X", code);
        return buffer;
    }

    static std::string describe(char32_t ch) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
        std::string name = std::string("character ") + buffer;
        if (ch >= 0x20) {
            char utf8[4];
            name += " '" + std::string(utf8, pc::encode_utf8(ch, utf8)) + "'";
        }
        return name;
    }

    // ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) to the PC's.
    static constexpr int ANSI_TO_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

    std::string_view bytes_;
    ReadResult result_;
    tool_source::SourceErrors errors_;
    bool utf8_;
    std::size_t pos_ = 0;
    std::size_t item_start_ = 0;
    std::size_t line_start_ = 0;
    int line_ = 1;
    int row_ = 0;
    int col_ = 0;
    int fg_ = 7;
    int bg_ = 0;
    bool bold_ = false;
    bool blink_ = false;
    bool reported_too_tall_ = false;
};

// UTF-8 text holds no glyph bytes 1-31; a code page 437 file may.
bool looks_utf8(std::string_view art) {
    const bool has_glyph_byte = std::any_of(art.begin(), art.end(), [](char c) {
        return c > 0 && c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != ESC;
    });
    return !has_glyph_byte && tool_utf8::is_valid(art);
}

}  // namespace

std::string_view strip_sauce(std::string_view bytes) {
    if (bytes.size() >= SAUCE_BYTES && bytes.substr(bytes.size() - SAUCE_BYTES, 5) == "SAUCE") {
        const std::size_t sauce = bytes.size() - SAUCE_BYTES;
        const std::size_t comments = static_cast<unsigned char>(bytes[sauce + SAUCE_COMMENTS_AT]);
        const std::size_t block = COMMENT_ID.size() + comments * COMMENT_LINE_BYTES;
        std::size_t end = sauce;
        if (comments > 0 && sauce >= block && bytes.substr(sauce - block, 5) == COMMENT_ID) {
            end -= block;
        }
        bytes = bytes.substr(0, end);
    }
    return bytes.substr(0, bytes.find(END_OF_FILE));
}

ReadResult read_ans(std::string_view bytes, const std::string& file_name, Encoding encoding) {
    const std::string_view art = strip_sauce(bytes);
    const bool utf8 =
        encoding == Encoding::utf8 || (encoding == Encoding::automatic && looks_utf8(art));
    return AnsReader(art, file_name, utf8).read();
}

}  // namespace screenpack
