#include "platform/console.h"
#include "platform/startup.h"

namespace qordox {

std::int16_t main() {
    pc::clear_window();
    return 0;
}

}  // namespace qordox
