// The Win32 console's two states, and the way between them on every path out of the program.
//
// - enter: a screen buffer of the program's own made active (as a terminal's alternate
//   screen), its 16-colour table set to the VGA palette, the input modes the host reads with
//   (key, mouse and window events; no line editing, echo or processed Ctrl-C; QuickEdit off,
//   so that the mouse reaches the program instead of selecting text).
// - leave: the console's own screen buffer active again, its colour table, its input and
//   output modes as they were found, and then the last PC screen written there: rows 1 to the
//   last row that shows anything, each without its trailing blanks, in colour, so that the
//   farewell line or a fatal message stays above the prompt. Once, from any thread: the
//   console control handler (Ctrl-Break, closing the window) and a crash leave too.
#pragma once

#include <windows.h>

#include <span>

#include "platform/code_page.h"
#include "platform/video_memory.h"

namespace pc::windows::session {

// Opens the console (CONIN$ and CONOUT$, so that redirected standard handles still work) and
// remembers its state; false when the program has no console.
bool open();
HANDLE input();
// The program's screen buffer (valid after enter).
HANDLE screen();

// Nothing when it could, else why not (the console as it was).
const char* enter();
// The program's buffer's 16-colour table set to `palette` (the screen's colours).
void set_palette(const Palette& palette);
// `last_screen`: the PC's visible page as it stood at the end, its characters in `page`.
void leave(std::span<const Cell, PAGE_CELLS> last_screen, const CodePage& page);

}  // namespace pc::windows::session
