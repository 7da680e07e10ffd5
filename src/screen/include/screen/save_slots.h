// The toolkit's six save-under slots. A taken slot owns the heap buffer of the cells saved
// beneath its window, row after row from the frame's top-left corner.
#pragma once

#include <array>
#include <cstdint>

namespace qordox {

inline constexpr std::int16_t SAVE_SLOTS = 6;

struct SaveSlot {
    std::uint8_t* cells = nullptr;  // character, attribute, character, attribute, ...
    std::int16_t in_use = 0;
};

// Slot n is save_slots[n - 1]; slot number 0 means none.
extern std::array<SaveSlot, SAVE_SLOTS> save_slots;

}  // namespace qordox
