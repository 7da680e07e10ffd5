#include "viewer/search.h"

namespace qordox {

// Not built yet: F1 does nothing until the search lands.
void search_mode() {}

}  // namespace qordox
