#include "docimage/document_builder.h"

#include <algorithm>

#include <cstdio>

#include "data/little_endian.h"
#include "docimage/line_folding.h"
#include "platform/code_page.h"
#include "source_errors.h"
#include "utf8.h"

namespace docimage {
namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

using tool_source::SourceErrors;

std::string code_point_name(char32_t ch) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
    std::string name = buffer;
    if (ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0)) {
        char utf8[4];
        name += " '" + std::string(utf8, pc::encode_utf8(ch, utf8)) + "'";
    }
    return name;
}

bool is_control_code(int code) {
    return code < 0x20 || code == 0x7F;
}

// What the document's one-per-kind warnings say.
const tool_source::ProblemKind FORM_FEED{"a form feed, made an empty line",
                                         "form feeds, each made an empty line"};
const tool_source::ProblemKind TRAILING_BLANKS{"a line with blanks at its end, which are dropped",
                                               "lines with blanks at their end, which are dropped"};
const tool_source::ProblemKind LINE_CUT{
    "a line wider than " + std::to_string(MAX_LINE_CHARS) + " columns, cut at column " +
        std::to_string(MAX_LINE_CHARS),
    "lines wider than " + std::to_string(MAX_LINE_CHARS) + " columns, cut at column " +
        std::to_string(MAX_LINE_CHARS)};
const tool_source::ProblemKind LINE_FOLDED{
    "a line wider than " + std::to_string(MAX_LINE_CHARS) + " columns, folded at spaces",
    "lines wider than " + std::to_string(MAX_LINE_CHARS) + " columns, folded at spaces"};
const tool_source::ProblemKind WORD_CUT{
    "a word longer than a line, cut at column " + std::to_string(MAX_LINE_CHARS),
    "words longer than a line, cut at column " + std::to_string(MAX_LINE_CHARS)};

// A piece of a source line (a whole line, or a part between form feeds) as code page 437
// bytes, with the source column of each byte; problems go to `errors` and `notes`. Columns
// count the source's characters, a tab as one.
class LineConverter {
  public:
    LineConverter(std::string_view source, std::size_t line, std::size_t first_column,
                  const DocumentOptions& options, tool_source::ProblemTally& errors,
                  tool_source::ProblemTally& notes)
        : source_(source),
          line_(line),
          column_(first_column - 1),
          options_(options),
          errors_(errors),
          notes_(notes) {}

    std::string convert() {
        bool after_invalid = false;
        while (pos_ < source_.size()) {
            ++column_;
            char32_t ch = 0;
            if (!tool_utf8::decode(source_, pos_, ch)) {
                ++pos_;  // one byte is one column; a run of bad bytes is told once
                if (!after_invalid) {
                    errors_.add({"invalid UTF-8", "runs of bytes that are not UTF-8"}, line_,
                                column_);
                }
                after_invalid = true;
                continue;
            }
            after_invalid = false;
            character(ch);
        }
        if (options_.drop_trailing_blanks) {
            drop_trailing_blanks();
        }
        if (out_.size() > MAX_LINE_CHARS) {
            too_wide();
        }
        return std::move(out_);
    }

    // The source column of each byte convert() gave, when folding.
    const std::vector<std::size_t>& columns() const { return columns_; }

  private:
    void character(char32_t ch) {
        if (ch == '\t') {
            has_tab_ = true;
            append(std::string(TAB_STOP - out_.size() % TAB_STOP, ' '));
            return;
        }
        if (ch < 0x20 || ch == 0x7F) {
            const std::string name = code_point_name(ch);
            errors_.add({"control character " + name, "control characters", name}, line_, column_);
            return;
        }
        const pc::CodePage& page = *options_.code_page;
        const int code = page.code_of(ch);
        if (code >= 0 && !is_control_code(code)) {
            append(static_cast<char>(code));
            return;
        }
        const std::string name = code_point_name(ch);
        const std::string page_name = "code page " + std::to_string(page.number);
        if (code < 0) {
            errors_.add({"character " + name + " is not in " + page_name,
                         "characters not in " + page_name, name},
                        line_, column_);
        } else {
            errors_.add({"character " + name + " is " + page_name + " control code " +
                             std::to_string(code) + ", which a document cannot hold",
                         "characters that are " + page_name +
                             " control codes, which a document cannot hold",
                         name},
                        line_, column_);
        }
    }

    void append(char byte) {
        out_.push_back(byte);
        columns_.push_back(column_);
    }

    void append(const std::string& bytes) {
        out_ += bytes;
        columns_.insert(columns_.end(), bytes.size(), column_);
    }

    void drop_trailing_blanks() {
        const std::size_t end = out_.find_last_not_of(' ') + 1;  // 0 for a blank line
        if (end < out_.size()) {
            notes_.add(TRAILING_BLANKS, line_, columns_[end]);
            out_.resize(end);
            columns_.resize(end);
        }
    }

    // Refused unless folded (by the caller) or cut; told at the first character that reaches
    // past the last column.
    void too_wide() {
        const std::size_t column = columns_[MAX_LINE_CHARS];
        if (options_.wrap) {
            notes_.add(LINE_FOLDED, line_, column);
        } else if (options_.cut) {
            notes_.add(LINE_CUT, line_, column);
            out_.resize(MAX_LINE_CHARS);
        } else {
            const std::string tabs =
                has_tab_ ? " (tabs stop every " + std::to_string(TAB_STOP) + " columns)" : "";
            const std::string width = std::to_string(out_.size());
            const std::string limit = std::to_string(MAX_LINE_CHARS);
            errors_.add(
                {"line is " + width + " columns wide; a line holds at most " + limit + tabs +
                     ": --wrap folds it at spaces, --cut cuts it at column " + limit,
                 "lines wider than " + limit +
                     " columns: --wrap folds them at spaces, --cut cuts them at column " + limit,
                 width + " columns wide" + tabs},
                line_, column);
        }
    }

    std::string_view source_;
    std::size_t line_;
    std::size_t column_;
    const DocumentOptions& options_;
    tool_source::ProblemTally& errors_;
    tool_source::ProblemTally& notes_;
    std::string out_;
    std::vector<std::size_t> columns_;  // the source column of each byte of out_
    std::size_t pos_ = 0;
    bool has_tab_ = false;
};

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

void append_u32(std::vector<std::uint8_t>& image, std::uint32_t value) {
    image.resize(image.size() + 4);
    qordox::write_u32(image.data() + image.size() - 4, value);
}

std::size_t image_size(std::size_t line_count, std::size_t text_bytes) {
    return HEADER_BYTES + text_bytes + 4 * line_count;
}

// Lays out header, lines and table; the lines are within every limit.
std::vector<std::uint8_t> lay_out(const std::vector<std::string>& lines, ImageFigures& figures) {
    std::vector<std::uint8_t> image(HEADER_BYTES, 0);
    std::vector<std::uint32_t> offsets;
    for (const std::string& line : lines) {
        offsets.push_back(static_cast<std::uint32_t>(image.size()));
        image.insert(image.end(), line.begin(), line.end());
        image.push_back(0);
        figures.empty_lines += line.empty() ? 1 : 0;
        figures.longest_line = std::max(figures.longest_line, line.size());
    }
    figures.line_count = lines.size();
    figures.table_offset = image.size();
    figures.last_line_offset = offsets.back();
    qordox::write_u32(image.data() + qordox::IMAGE_TABLE_OFFSET_AT,
                      static_cast<std::uint32_t>(figures.table_offset));
    qordox::write_u16(image.data() + qordox::IMAGE_LINE_COUNT_AT,
                      static_cast<std::uint16_t>(lines.size()));
    for (std::uint32_t offset : offsets) {
        append_u32(image, offset);
    }
    figures.bytes_used = image.size();
    return image;
}

// Turns each source line into the lines of the image: a form feed is an empty line of its
// own, and with folding a line too wide becomes several.
class DocumentLines {
  public:
    DocumentLines(const std::string& file_name, const DocumentOptions& options, BuildResult& result)
        : options_(options),
          errors_(file_name, result.errors),
          line_errors_(file_name),
          notes_(file_name) {}

    void add(std::string_view source, std::size_t line) {
        std::size_t column = 1;  // where the piece starts, in the source's characters
        for (std::size_t piece = 0;; ++piece) {
            const std::size_t form_feed = source.find('\f');
            const std::string_view text = source.substr(0, form_feed);
            if (!text.empty() || (piece == 0 && form_feed == std::string_view::npos)) {
                add_piece(text, line, column);
            }
            if (form_feed == std::string_view::npos) {
                return;
            }
            column += characters_in(text);
            notes_.add(FORM_FEED, line, column);
            lines_.emplace_back();
            ++column;
            source.remove_prefix(form_feed + 1);
        }
    }

    const std::vector<std::string>& lines() const { return lines_; }
    SourceErrors& errors() { return errors_; }
    const tool_source::ProblemTally& line_errors() const { return line_errors_; }
    const tool_source::ProblemTally& notes() const { return notes_; }

  private:
    void add_piece(std::string_view text, std::size_t line, std::size_t column) {
        LineConverter converter(text, line, column, options_, line_errors_, notes_);
        std::string converted = converter.convert();
        if (!options_.wrap) {
            lines_.push_back(std::move(converted));
            return;
        }
        FoldedLine folded = fold_line(converted, MAX_LINE_CHARS, *options_.code_page);
        for (const std::size_t cut : folded.cut_words) {
            notes_.add(WORD_CUT, line, converter.columns()[cut]);
        }
        for (std::string& piece : folded.lines) {
            lines_.push_back(std::move(piece));
        }
    }

    // Characters, not bytes: columns in messages count what the source shows.
    static std::size_t characters_in(std::string_view text) {
        std::size_t count = 0;
        for (std::size_t pos = 0; pos < text.size(); ++count) {
            char32_t ignored;
            if (!tool_utf8::decode(text, pos, ignored)) {
                ++pos;
            }
        }
        return count;
    }

    const DocumentOptions& options_;
    SourceErrors errors_;
    tool_source::ProblemTally line_errors_;
    tool_source::ProblemTally notes_;
    std::vector<std::string> lines_;
};

// The limits of the whole, told at the source line where each is first broken.
void check_whole(const std::vector<std::string>& lines, const std::vector<std::size_t>& line_of,
                 SourceErrors& errors) {
    std::size_t text_bytes = 0;
    std::size_t first_line_over_capacity = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text_bytes += lines[i].size() + 1;
        if (first_line_over_capacity == 0 && image_size(i + 1, text_bytes) > IMAGE_CAPACITY) {
            first_line_over_capacity = line_of[i];
        }
    }
    if (lines.size() > MAX_LINES) {
        errors.add(line_of[MAX_LINES], 1,
                   "too many lines: a document holds at most " + std::to_string(MAX_LINES) +
                       " lines; this one has " + std::to_string(lines.size()));
    }
    if (first_line_over_capacity != 0) {
        errors.add(first_line_over_capacity, 1,
                   "the image outgrows its " + std::to_string(IMAGE_CAPACITY) +
                       " bytes at this line; the whole document needs " +
                       std::to_string(image_size(lines.size(), text_bytes)) + " bytes");
    }
    if (lines.size() < MIN_LINES) {
        errors.add(std::max<std::size_t>(line_of.empty() ? 1 : line_of.back(), 1), 1,
                   "a document needs at least " + std::to_string(MIN_LINES) +
                       " lines; this one has " + std::to_string(lines.size()));
    }
}

}  // namespace

BuildResult build_document_image(std::string_view text, const std::string& file_name,
                                 const DocumentOptions& options) {
    BuildResult result;
    if (text.starts_with(UTF8_BOM)) {
        text.remove_prefix(UTF8_BOM.size());
    }
    MappedText mapped;
    if (options.stand_ins) {
        mapped = map_characters(text, file_name, options.transliterate, *options.code_page);
        text = mapped.text;
    }
    DocumentLines document(file_name, options, result);
    std::vector<std::size_t> line_of;  // the source line of each line of the image
    const std::vector<std::string_view> sources = split_lines(text);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        document.add(sources[i], i + 1);
        line_of.resize(document.lines().size(), i + 1);
    }
    const std::vector<std::string>& lines = document.lines();
    result.errors = document.line_errors().lines("");  // before those of the whole
    check_whole(lines, line_of, document.errors());
    result.warnings = std::move(mapped.warnings);
    for (std::string& warning : document.notes().lines("warning: ")) {
        result.warnings.push_back(std::move(warning));
    }
    if (result.ok()) {
        result.image = lay_out(lines, result.figures);
    }
    return result;
}

}  // namespace docimage
