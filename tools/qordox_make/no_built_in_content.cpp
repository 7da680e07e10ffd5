// qordox-make runs the program only on blocks it is given (the preview), so it carries no
// content of its own: an empty block outside the content section, so that qordox-make itself
// is never taken for a template.
#include "data/content_block.h"

namespace qordox {

alignas(CONTENT_ENTRY_ALIGN) const unsigned char built_in_content[CONTENT_CAPACITY] = {};

}  // namespace qordox
