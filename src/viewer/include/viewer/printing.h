// The viewer's F2 command: printing the document on printer 0.
#pragma once

#include <cstdint>

namespace qordox {

// 1 when printer 0 is ready (status request and initialise), else 0.
std::uint8_t printer_ready();
// Sends the whole document to the printer, with Ctrl-X to abort between lines, or says that
// the printer is not ready. The printing notice is shown from the readiness test on, so that
// it stands while a slow spooler is asked; when the printer is not ready it closes before the
// message. Leaves the screen as it found it.
void print_document();

}  // namespace qordox
