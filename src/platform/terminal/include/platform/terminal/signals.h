// The host's signal handling. Termination signals (TERM, HUP, QUIT, INT, ...) and crashes
// (SEGV, ABRT, BUS, FPE, ILL, ...) leave the terminal (session.h), remove the temporary file of
// any file still being written, and then end the process by the same signal. TSTP restores the
// terminal while stopped (and sets it up again at once when the system refuses to stop an
// orphaned process group); CONT sets it up again and asks for a repaint; WINCH asks for a resize.
// Requests wake the input loop through a self-pipe. PIPE is left ignored (the program's entry
// ignores it): a closed standard output is a write error.
#pragma once

namespace pc::terminal::signals {

// After session::prepare.
void install();

// Readable while a request is waiting.
int wake_fd();
// Takes the waiting requests (and empties the pipe).
bool take_resize();
bool take_repaint();

}  // namespace pc::terminal::signals
