#include "viewer/printing.h"

namespace qordox {

// Not built yet: F2 does nothing until printing lands.
std::uint8_t printer_ready() { return 0; }
void print_document() {}

}  // namespace qordox
