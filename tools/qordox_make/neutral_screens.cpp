#include "qordox_make/neutral_screens.h"

#include <algorithm>
#include <filesystem>

#include "qordox_make/art_input.h"
#include "qordox_make/built_in_marks.h"
#include "qordox_make/farewell_markup.h"
#include "qordox_make/title_text.h"
#include "screenpack/art_grid.h"
#include "shell/menu_layout.h"

namespace qordox_make {
namespace {

// Code page 437's box drawing and shades.
constexpr char DOUBLE_HORIZONTAL = '\xCD';
constexpr char DOUBLE_VERTICAL = '\xBA';
constexpr char DOUBLE_TOP_LEFT = '\xC9';
constexpr char DOUBLE_TOP_RIGHT = '\xBB';
constexpr char DOUBLE_BOTTOM_LEFT = '\xC8';
constexpr char DOUBLE_BOTTOM_RIGHT = '\xBC';
constexpr char SINGLE_HORIZONTAL = '\xC4';
constexpr char VERTICAL_BAR = '\xB3';  // stands for '|' in the farewell, which codes colours
constexpr const char* LEFT_ORNAMENT = "\xB0\xB1\xB2";
constexpr const char* RIGHT_ORNAMENT = "\xB2\xB1\xB0";

constexpr const char* NEUTRAL_MENU_SOURCE = "(the neutral menu)";
constexpr const char* NEUTRAL_EXIT_SOURCE = "(the neutral exit screen)";
constexpr const char* FAREWELL_START = "Thanks for reading";

// What each menu item's label says, in the order of their rows (menu_layout.h).
constexpr std::array<const char*, qordox::MENU_ITEM_COUNT> ITEM_LABELS = {"Read the document",
                                                                          "Save it as text"};

// SGR colours: the art's own codes.
constexpr const char* FRAME = "\x1b[0;36m";
constexpr const char* TITLE = "\x1b[0;1;37m";
constexpr const char* TEXT = "\x1b[0;37m";
constexpr const char* HINT = "\x1b[0;1;30m";
constexpr const char* ITEM = "\x1b[0;1;31m";  // as the menu shows an item not chosen
constexpr const char* ORNAMENT = "\x1b[0;34m";

// The title as the art can hold it: the codes of control characters shown as blanks (in the
// art they would act), at most `width` columns, a longer one cut with "...".
std::string fitted(std::string title, std::size_t width) {
    std::replace_if(
        title.begin(), title.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
    if (title.size() > width) {
        title = title.substr(0, width - 3) + "...";
    }
    return title;
}

// ANSI art drawn by position: each piece of text at its row and column (from 1).
class Art {
  public:
    Art() : art_("\x1b[0m\x1b[2J") {}

    Art& at(int row, int column, const char* colour, const std::string& text) {
        art_ += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H" + colour + text;
        return *this;
    }

    // Centred on the screen's row.
    Art& centred(int row, const char* colour, const std::string& text) {
        const int column = (screenpack::ART_COLS - static_cast<int>(text.size())) / 2 + 1;
        return at(row, std::max(column, 1), colour, text);
    }

    // A double frame from (top, left) to (bottom, right), corners included.
    Art& frame(int top, int left, int bottom, int right) {
        const std::string line(static_cast<std::size_t>(right - left - 1), DOUBLE_HORIZONTAL);
        at(top, left, FRAME, DOUBLE_TOP_LEFT + line + DOUBLE_TOP_RIGHT);
        for (int row = top + 1; row < bottom; ++row) {
            at(row, left, FRAME, std::string(1, DOUBLE_VERTICAL));
            at(row, right, FRAME, std::string(1, DOUBLE_VERTICAL));
        }
        return at(bottom, left, FRAME, DOUBLE_BOTTOM_LEFT + line + DOUBLE_BOTTOM_RIGHT);
    }

    std::string text() const { return art_ + "\x1b[0m\r\n"; }

  private:
    std::string art_;
};

// `text` centred in `width` cells.
std::string centred_in(const std::string& text, std::size_t width) {
    const std::size_t left = (width - std::min(text.size(), width)) / 2;
    std::string cells = std::string(left, ' ') + text;
    cells.resize(width, ' ');
    return cells;
}

bool is(const std::vector<std::uint8_t>& bytes, std::string_view other) {
    return std::equal(bytes.begin(), bytes.end(), other.begin(), other.end(),
                      [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

// The file's name without its directories and extension, as a title; "" when it cannot be one.
std::string title_of_path(const std::string& path, const pc::CodePage& page) {
    const TitleResult title = title_from_utf8(std::filesystem::path(path).stem().string(), page);
    return title.ok() ? title.title : "";
}

// The art's lines and shades are code page 437's codes, which every page the PC knows shares.
void put_art(const std::string& art, const char* source, const pc::CodePage& page,
             std::vector<std::uint8_t>& packed, qordox::ScreenRecord& record,
             std::vector<std::string>& errors) {
    ArtInput input = read_art_input(art, source, "", std::nullopt, page);
    errors.insert(errors.end(), input.errors.begin(), input.errors.end());
    if (input.ok()) {
        packed = std::move(input.packed);
        record = input.record;
    }
}

}  // namespace

std::string neutral_title(const TitleSources& sources, const pc::CodePage& page) {
    if (sources.given) {
        return *sources.given;
    }
    for (const std::string& title :
         {sources.menu_sauce, sources.document_title,
          sources.document_path ? title_of_path(*sources.document_path, page) : std::string()}) {
        if (!title.empty()) {
            return title;
        }
    }
    return "";
}

std::string neutral_menu_art(const std::string& title) {
    Art art;
    art.frame(3, 9, 23, 72);
    const std::string shown = fitted(title, 56);
    art.centred(7, TITLE, shown);
    if (!shown.empty()) {
        art.centred(8, FRAME, std::string(shown.size() + 4, SINGLE_HORIZONTAL));
    }
    art.centred(12, TEXT, "Read the document here, or save it as a text file");
    art.centred(13, TEXT, "in the current folder.");
    for (int item = 0; item < qordox::MENU_ITEM_COUNT; ++item) {
        const int row = qordox::menu_item_row(item);
        art.at(row, qordox::MENU_LEFT_ORNAMENT_COL, ORNAMENT, LEFT_ORNAMENT)
            .at(row, qordox::MENU_LABEL_COL, ITEM,
                centred_in(ITEM_LABELS[static_cast<std::size_t>(item)], qordox::MENU_LABEL_CELLS))
            .at(row, qordox::MENU_RIGHT_ORNAMENT_COL, ORNAMENT, RIGHT_ORNAMENT);
    }
    art.centred(21, HINT, "Up and Down choose, Enter opens, Esc leaves");
    return art.text();
}

std::string neutral_exit_art(const std::string& title) {
    Art art;
    art.frame(9, 15, 15, 66);
    const std::string shown = fitted(title, 46);
    art.centred(shown.empty() ? 12 : 11, TITLE, shown);
    art.centred(shown.empty() ? 12 : 13, TEXT, "Goodbye.");
    return art.text();
}

std::string neutral_farewell(const std::string& title) {
    // "|14Thanks for reading |15TITLE|14!", within the 80 columns of the farewell.
    const std::size_t room = FAREWELL_MAX_COLUMNS - std::string(FAREWELL_START).size() - 2;
    std::string shown = fitted(title, room);
    std::replace(shown.begin(), shown.end(), '|', VERTICAL_BAR);
    return shown.empty() ? std::string("|14") + FAREWELL_START + "!"
                         : std::string("|14") + FAREWELL_START + " |15" + shown + "|14!";
}

void draw_neutral_screens(const Inputs& inputs, const std::string& title, bool keeps_title,
                          Content& content, std::vector<std::string>& errors) {
    const pc::CodePage& page = code_page_of(content);
    if (!inputs.menu && is(content.menu, built_in_menu())) {
        put_art(neutral_menu_art(title), NEUTRAL_MENU_SOURCE, page, content.menu,
                content.menu_record, errors);
        if (!inputs.title && keeps_title) {
            content.title = title;  // the built-in menu brought the built-in title
        }
    }
    if (!inputs.exit && is(content.exit, built_in_exit())) {
        put_art(neutral_exit_art(title), NEUTRAL_EXIT_SOURCE, page, content.exit,
                content.exit_record, errors);
    }
    if (!inputs.farewell &&
        content.farewell == farewell_from_utf8(built_in_farewell(), pc::code_page_437()).markup) {
        content.farewell = neutral_farewell(title);
    }
}

}  // namespace qordox_make
