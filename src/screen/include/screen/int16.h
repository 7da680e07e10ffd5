// Sums in the system's 16-bit signed arithmetic: line numbers, coordinates and cell indices
// wrap as they would on the PC instead of growing past 16 bits. Kept on purpose: the document's
// limits keep real sums far inside the range, and beyond it the system does what it always did.
#pragma once

#include <cstdint>

namespace qordox {

constexpr std::int16_t add16(std::int32_t a, std::int32_t b) {
    return static_cast<std::int16_t>(a + b);
}

}  // namespace qordox
