#include "viewer/ascii_export.h"

namespace qordox {

// Not built yet.
void export_ascii() {}

}  // namespace qordox
