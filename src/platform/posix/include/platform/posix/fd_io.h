// Writing whole buffers to a file descriptor. Uses only write() and poll(), so it is safe in a
// signal handler.
#pragma once

#include <string_view>

namespace pc::posix {

// Writes all of `bytes`, going on after interruptions and partial writes; false when the
// descriptor fails (a terminal that is gone, say).
bool write_fully(int fd, std::string_view bytes);

}  // namespace pc::posix
