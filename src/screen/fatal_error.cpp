#include "screen/fatal_error.h"

#include "platform/console.h"

namespace qordox {

void fatal_error(const char* message) {
    pc::clear_window();
    pc::normal_cursor();
    pc::std_print("%s", message);
    pc::end_program(-1);
}

}  // namespace qordox
