#include "qordox_make/farewell_markup.h"

#include <cstdio>

#include "data/content_block_format.h"
#include "source_errors.h"
#include "utf8.h"

namespace qordox_make {
namespace {

// 00 to 15 are the foreground colours, 16 blinking black.
constexpr int MAX_COLOUR = 16;

bool is_digit(char32_t ch) {
    return ch >= '0' && ch <= '9';
}

class FarewellReader {
  public:
    FarewellReader(std::string_view text, const pc::CodePage& page, FarewellResult& result)
        : text_(text), page_(page), result_(result), errors_(FAREWELL_SOURCE, result.errors) {}

    void read() {
        std::size_t shown = 0;
        std::size_t first_column_over = 0;
        for (column_ = 1; pos_ < text_.size(); ++column_) {
            char32_t ch = 0;
            if (!tool_utf8::decode(text_, pos_, ch)) {
                ++pos_;
                errors_.add(1, column_, "invalid UTF-8");
            } else if (ch == '|') {
                colour_code();
            } else if (character(ch) && ++shown > FAREWELL_MAX_COLUMNS && first_column_over == 0) {
                first_column_over = column_;
            }
        }
        if (first_column_over != 0) {
            errors_.add(1, first_column_over,
                        "the farewell shows " + std::to_string(shown) +
                            " characters; one row holds " + std::to_string(FAREWELL_MAX_COLUMNS));
        }
        check_length();
    }

  private:
    // '|' and two digits; the column stays at the '|'.
    void colour_code() {
        const std::size_t at = column_;
        char32_t digits[2] = {0, 0};
        for (char32_t& digit : digits) {
            if (pos_ < text_.size() && is_digit(static_cast<unsigned char>(text_[pos_]))) {
                digit = static_cast<unsigned char>(text_[pos_++]);
                ++column_;
            }
        }
        const int colour =
            static_cast<int>(digits[0] - '0') * 10 + static_cast<int>(digits[1] - '0');
        if (digits[1] == 0 || colour > MAX_COLOUR) {
            errors_.add(1, at, "a colour code is '|' and two digits from 00 to 16");
            return;
        }
        result_.markup += '|';
        result_.markup += static_cast<char>(digits[0]);
        result_.markup += static_cast<char>(digits[1]);
    }

    // Adds a shown character; false when it cannot be shown.
    bool character(char32_t ch) {
        const bool control = ch < 0x20 || ch == 0x7F;
        const int code = control ? -1 : page_.code_of(ch);
        if (code >= 0x20 && code != 0x7F) {
            result_.markup.push_back(static_cast<char>(code));
            return true;
        }
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(ch));
        const std::string page_name = "code page " + std::to_string(page_.number);
        const std::string what = control    ? " is a control character"
                                 : code < 0 ? " is not in " + page_name
                                            : " is " + page_name + " control code " +
                                                  std::to_string(code) + ", which it cannot hold";
        errors_.add(1, column_, std::string("character ") + name + what);
        return false;
    }

    void check_length() {
        const std::size_t capacity = qordox::FAREWELL_CAPACITY - 1;  // and its NUL
        if (result_.markup.size() > capacity) {
            errors_.add(1, 1,
                        "the farewell is " + std::to_string(result_.markup.size()) +
                            " bytes with its colour codes; at most " + std::to_string(capacity) +
                            " fit");
        }
    }

    std::string_view text_;
    const pc::CodePage& page_;
    FarewellResult& result_;
    tool_source::SourceErrors errors_;
    std::size_t pos_ = 0;
    std::size_t column_ = 1;
};

}  // namespace

FarewellResult farewell_from_utf8(std::string_view text, const pc::CodePage& page) {
    FarewellResult result;
    FarewellReader(text, page, result).read();
    if (!result.ok()) {
        result.markup.clear();
    }
    return result;
}

std::string farewell_to_utf8(std::string_view markup, const pc::CodePage& page) {
    return page.to_utf8(markup);
}

}  // namespace qordox_make
