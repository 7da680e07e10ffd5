// The page's keys as the PC's key bytes: a key event's `key` name (as the browser names it)
// and its modifiers become the bytes the keyboard buffer takes, and pasted text becomes the
// keys that type it.
#pragma once

#include <string>
#include <string_view>

namespace pc::web {

enum Modifier : unsigned { MOD_CTRL = 1, MOD_ALT = 2, MOD_SHIFT = 4, MOD_META = 8 };

// The key bytes of one key event that the program reads: the arrows, PgUp, PgDn, Home, End,
// Insert, Delete, Backspace, Enter, Esc, F1, F2, Ctrl-X and typed characters (Space among
// them). Empty for every other key, which stays the browser's (Tab, F5, Ctrl-R, Ctrl-L, ...).
// `key` is the event's key name ("ArrowUp", "F1", "a", "é", ...), in UTF-8; a typed character
// is its code on the selected code page (platform/code_page.h).
std::string key_bytes(std::string_view key, unsigned modifiers);

// The keys that type `text` (UTF-8): each character with a code on the selected page; a line break
// (CR, LF or CR LF) is Enter, a tab is Tab; other control characters and characters the code
// page lacks are left out.
std::string paste_bytes(std::string_view text);

}  // namespace pc::web
