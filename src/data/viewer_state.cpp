#include "data/viewer_state.h"

namespace qordox {

ViewerState viewer_state{};

}  // namespace qordox
