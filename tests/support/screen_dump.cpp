#include "support/screen_dump.h"

#include <cstdio>

#include "platform/code_page.h"
#include "platform/scripted/scripted_host.h"
#include "platform/video_memory.h"

namespace test {
namespace {
pc::Cell cell_at(int col, int row) {
    return pc::video_cell((row - 1) * 80 + (col - 1));
}

// Characters of a row of cells that `cell(col, row)` gives.
template <class CellAt>
std::string characters(int row, int first_col, int last_col, CellAt cell) {
    std::string bytes;
    for (int col = first_col; col <= last_col; ++col) {
        bytes.push_back(static_cast<char>(cell(col, row).ch));
    }
    return pc::code_page_437().to_utf8(bytes);
}
}  // namespace

inline namespace screen_readers {

std::string row_text(int row, int first_col, int last_col) {
    return characters(row, first_col, last_col, cell_at);
}

std::string presented_row_text(int row, int first_col, int last_col) {
    const auto& page = pc::scripted::scripted().presented_page();
    return characters(row, first_col, last_col, [&](int col, int r) {
        return page[static_cast<std::size_t>((r - 1) * 80 + col - 1)];
    });
}

std::string row_attrs(int row, int first_col, int last_col) {
    std::string out;
    char hex[3];
    for (int col = first_col; col <= last_col; ++col) {
        std::snprintf(hex, sizeof hex, "%02X", cell_at(col, row).attr);
        out += hex;
    }
    return out;
}

std::string screen_text() {
    std::string out;
    for (int row = 1; row <= 25; ++row) {
        out += row_text(row);
        out += '\n';
    }
    return out;
}

std::uint8_t char_at(int col, int row) {
    return cell_at(col, row).ch;
}
std::uint8_t attr_at(int col, int row) {
    return cell_at(col, row).attr;
}

std::string attrs_of(std::uint8_t attr, int count) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", attr);
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += hex;
    }
    return out;
}

std::string repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

std::string whole_screen() {
    std::string out = screen_text();
    for (int row = 1; row <= 25; ++row) {
        out += row_attrs(row) + "\n";
    }
    return out;
}

}  // namespace screen_readers
}  // namespace test
