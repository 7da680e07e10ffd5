// The menu's second item: writing the document to "ASCII.DOX" with a progress bar.
#pragma once

namespace qordox {

// Writes every line to ASCII.DOX in the current directory, CR LF line ends, while a window
// shows the percentage and a progress bar; waits for a key and restores the screen beneath.
// Ends the program when the file cannot be created.
void export_ascii();

}  // namespace qordox
