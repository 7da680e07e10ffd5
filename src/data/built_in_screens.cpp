#include "data/built_in_screens.h"

#include "data/content_block.h"
#include "data/screen_palette.h"
#include "data/screen_record.h"

namespace qordox {
namespace {

// The check keeps a screen's length within PACKED_SCREEN_CAPACITY, which 16 bits hold.
std::uint16_t screen_length(ContentEntry entry) {
    return static_cast<std::uint16_t>(content_entry_length(entry));
}

bool bright_backgrounds(ContentEntry record) {
    return content_has_entry(record) && (content_entry(record)[0] & SCREEN_BRIGHT_BACKGROUNDS) != 0;
}

pc::Palette palette(ContentEntry entry) {
    if (!content_has_entry(entry) || content_entry_length(entry) != SCREEN_PALETTE_SIZE) {
        return pc::VGA_PALETTE;
    }
    return read_screen_palette(content_entry(entry));
}

const std::uint8_t* font(ContentEntry entry) {
    if (!content_has_entry(entry) || content_entry_length(entry) != SCREEN_FONT_SIZE) {
        return nullptr;
    }
    return content_entry(entry);
}

}  // namespace

PackedScreen menu_screen() {
    return content_entry(ContentEntry::menu_screen);
}

std::uint16_t menu_screen_length() {
    return screen_length(ContentEntry::menu_screen);
}

PackedScreen exit_screen() {
    return content_entry(ContentEntry::exit_screen);
}

std::uint16_t exit_screen_length() {
    return screen_length(ContentEntry::exit_screen);
}

bool menu_screen_bright_backgrounds() {
    return bright_backgrounds(ContentEntry::menu_record);
}

bool exit_screen_bright_backgrounds() {
    return bright_backgrounds(ContentEntry::exit_record);
}

}  // namespace qordox

namespace qordox {

pc::Palette menu_screen_palette() {
    return palette(ContentEntry::menu_palette);
}

pc::Palette exit_screen_palette() {
    return palette(ContentEntry::exit_palette);
}

}  // namespace qordox

namespace qordox {

const std::uint8_t* menu_screen_font() {
    return font(ContentEntry::menu_font);
}

const std::uint8_t* exit_screen_font() {
    return font(ContentEntry::exit_font);
}

}  // namespace qordox
