#include "input/message_box.h"

namespace qordox {

// Not built yet.
void message_box(const char*, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                 std::uint16_t) {}

}  // namespace qordox
