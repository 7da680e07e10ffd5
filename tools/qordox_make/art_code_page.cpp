#include "qordox_make/art_code_page.h"

#include "screenpack/sauce.h"

namespace qordox_make {
namespace {

struct NamedPage {
    const ArtPiece* piece = nullptr;
    std::string font;
    unsigned number = 0;
    const pc::CodePage* page = nullptr;  // null when the PC does not know it
};

std::optional<NamedPage> named_page(const std::optional<ArtPiece>& piece) {
    if (!piece) {
        return std::nullopt;
    }
    const screenpack::SplitArt split = screenpack::split_sauce(piece->bytes, false);
    if (!split.sauce) {
        return std::nullopt;
    }
    const std::optional<unsigned> number = screenpack::font_code_page(split.sauce->fields);
    if (!number) {
        return std::nullopt;
    }
    return NamedPage{&*piece, screenpack::font_name(split.sauce->fields), *number,
                     pc::find_code_page(*number)};
}

std::string page_name(unsigned number) {
    return "code page " + std::to_string(number);
}

// Why the piece is read in a page other than its font's.
std::string reason(const NamedPage& named, bool given) {
    if (given) {
        return ", as --code-page gives";
    }
    if (!named.page) {
        return " (a reader cannot show " + page_name(named.number) + ")";
    }
    return ", as the menu art's font asks";
}

}  // namespace

std::optional<unsigned> art_font_code_page(std::string_view bytes) {
    const screenpack::SplitArt split = screenpack::split_sauce(bytes, false);
    return split.sauce ? screenpack::font_code_page(split.sauce->fields) : std::nullopt;
}

ArtPageChoice choose_art_code_page(const pc::CodePage* given, const pc::CodePage& template_page,
                                   const std::optional<ArtPiece>& menu,
                                   const std::optional<ArtPiece>& exit) {
    const std::optional<NamedPage> named[] = {named_page(menu), named_page(exit)};
    ArtPageChoice choice;
    choice.page = given ? given : &template_page;
    if (!given) {
        for (const std::optional<NamedPage>& one : named) {
            if (one && one->page) {
                choice.page = one->page;
                choice.chosen_by = one->piece->name;
                break;
            }
        }
    }
    for (const std::optional<NamedPage>& one : named) {
        if (one && one->number != choice.page->number) {
            choice.warnings.push_back(one->piece->name + ": warning: the art's SAUCE font \"" +
                                      one->font + "\" is of " + page_name(one->number) +
                                      "; it is read in " + page_name(choice.page->number) +
                                      reason(*one, given != nullptr));
        }
    }
    return choice;
}

}  // namespace qordox_make
