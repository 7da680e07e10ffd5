#include "data/viewer_state.h"

namespace qordox {

// One global on purpose: the viewer, the search and the dialogs share it (viewer_state.h).
ViewerState viewer_state{};

}  // namespace qordox
