#include "docimage/document_builder.h"

#include <algorithm>

#include <cstdio>

#include "data/little_endian.h"
#include "platform/cp437.h"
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

// One source line (without its line end) as code page 437 bytes; problems go to `errors`.
// Columns in messages count the source's characters, a tab as one.
class LineConverter {
  public:
    LineConverter(std::string_view source, std::size_t line, SourceErrors& errors)
        : source_(source), line_(line), errors_(errors) {}

    std::string convert() {
        bool after_invalid = false;
        while (pos_ < source_.size()) {
            ++column_;
            char32_t ch = 0;
            if (!tool_utf8::decode(source_, pos_, ch)) {
                ++pos_;  // one byte is one column; a run of bad bytes is told once
                if (!after_invalid) {
                    error("invalid UTF-8");
                }
                after_invalid = true;
                continue;
            }
            after_invalid = false;
            character(ch);
            if (out_.size() > MAX_LINE_CHARS && first_column_over_ == 0) {
                first_column_over_ = column_;
            }
        }
        if (first_column_over_ != 0) {
            report_too_wide();
        }
        return std::move(out_);
    }

  private:
    void character(char32_t ch) {
        if (ch == '\t') {
            has_tab_ = true;
            out_.append(TAB_STOP - out_.size() % TAB_STOP, ' ');
            return;
        }
        if (ch < 0x20 || ch == 0x7F) {
            error("control character " + code_point_name(ch));
            return;
        }
        const int code = pc::unicode_to_cp437(ch);
        if (code < 0) {
            error("character " + code_point_name(ch) + " is not in code page 437");
        } else if (is_control_code(code)) {
            error("character " + code_point_name(ch) + " is code page 437 control code " +
                  std::to_string(code) + ", which a document cannot hold");
        } else {
            out_.push_back(static_cast<char>(code));
        }
    }

    // Told at the first character that reaches past the last column.
    void report_too_wide() {
        std::string what = "line is " + std::to_string(out_.size()) +
                           " columns wide; a line holds at most " + std::to_string(MAX_LINE_CHARS);
        what += has_tab_ ? " (tabs stop every " + std::to_string(TAB_STOP) + " columns)" : "";
        errors_.add(line_, first_column_over_, what);
    }

    void error(const std::string& what) { errors_.add(line_, column_, what); }

    std::string_view source_;
    std::size_t line_;
    SourceErrors& errors_;
    std::string out_;
    std::size_t pos_ = 0;
    std::size_t column_ = 0;
    std::size_t first_column_over_ = 0;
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

}  // namespace

BuildResult build_document_image(std::string_view text, const std::string& file_name) {
    BuildResult result;
    SourceErrors errors(file_name, result.errors);
    if (text.starts_with(UTF8_BOM)) {
        text.remove_prefix(UTF8_BOM.size());
    }
    const std::vector<std::string_view> sources = split_lines(text);
    std::vector<std::string> lines;
    std::size_t text_bytes = 0;
    std::size_t first_line_over_capacity = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::size_t line = i + 1;
        lines.push_back(LineConverter(sources[i], line, errors).convert());
        text_bytes += lines.back().size() + 1;
        if (line == MAX_LINES + 1) {
            errors.add(line, 1,
                       "too many lines: a document holds at most " + std::to_string(MAX_LINES) +
                           " lines; this one has " + std::to_string(sources.size()));
        }
        if (first_line_over_capacity == 0 && image_size(line, text_bytes) > IMAGE_CAPACITY) {
            first_line_over_capacity = line;
        }
    }
    if (first_line_over_capacity != 0) {
        errors.add(first_line_over_capacity, 1,
                   "the image outgrows its " + std::to_string(IMAGE_CAPACITY) +
                       " bytes at this line; the whole document needs " +
                       std::to_string(image_size(lines.size(), text_bytes)) + " bytes");
    }
    if (sources.size() < MIN_LINES) {
        errors.add(std::max<std::size_t>(sources.size(), 1), 1,
                   "a document needs at least " + std::to_string(MIN_LINES) +
                       " lines; this one has " + std::to_string(sources.size()));
    }
    if (result.ok()) {
        result.image = lay_out(lines, result.figures);
    }
    return result;
}

}  // namespace docimage
