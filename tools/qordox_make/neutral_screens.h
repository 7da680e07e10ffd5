// Screens of the reader's own for a reader made from the built-in one: where the menu, the exit
// screen or the farewell is left out and the template still shows the built-in reader's (which
// wear its maker's name), a plain one is drawn from the reader's title instead. They are drawn
// as ANSI art and read as any art is, so that --extract gives them back as art to edit. A
// template with screens of its own keeps them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "qordox_make/content.h"
#include "qordox_make/options.h"

namespace qordox_make {

// Where the neutral screens' title may come from, in this order: --title, the menu art's SAUCE
// title, the document's own title (its SAUCE title or first Markdown heading) and the document's
// file name without its extension. In the reader's code page.
struct TitleSources {
    std::optional<std::string> given;          // --title, as the content holds it
    std::string menu_sauce;                    // with --menu: its SAUCE title, or ""
    std::string document_title;                // the document's SAUCE title or first heading, or ""
    std::optional<std::string> document_path;  // --text (not "-")
};

// The first of the sources that gives a title; "" when none does. The file name is converted
// into `page`.
std::string neutral_title(const TitleSources& sources, const pc::CodePage& page);

// The screens as ANSI art in code page 437, and the farewell as markup.
std::string neutral_menu_art(const std::string& title);
std::string neutral_exit_art(const std::string& title);
std::string neutral_farewell(const std::string& title);

// Puts a neutral screen in place of each of the built-in reader's that `content` (the template's
// with the inputs over it) still holds and the inputs left out, and with the menu the title
// too where the block keeps one (`keeps_title`); the problems of drawing them (none expected)
// go to `errors`.
void draw_neutral_screens(const Inputs& inputs, const std::string& title, bool keeps_title,
                          Content& content, std::vector<std::string>& errors);

}  // namespace qordox_make
