#include "data/built_in_screens.h"

#include "data/content_block.h"

namespace qordox {
namespace {

// The check keeps a screen's length within PACKED_SCREEN_CAPACITY, which 16 bits hold.
std::uint16_t screen_length(ContentEntry entry) {
    return static_cast<std::uint16_t>(content_entry_length(entry));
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

}  // namespace qordox
