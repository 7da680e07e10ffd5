// The Win32 console's input events as the PC's input: key events become key bytes (their
// wVirtualScanCode is the PC scan code, so the extended keys map straight onto scan_codes.h),
// mouse events become motion in mickeys. Pure: the records' fields in, bytes and motion out,
// so that it is tested on any machine. The field values are those of <windows.h> (checked
// against it where the host includes it).
#pragma once

#include <cstdint>
#include <string>

#include "platform/mouse_driver.h"

namespace pc::windows {

// The fields of a KEY_EVENT_RECORD.
struct ConsoleKey {
    bool down = true;
    std::uint16_t repeat = 1;
    std::uint16_t virtual_key = 0;
    std::uint16_t scan_code = 0;
    char16_t character = 0;  // the UTF-16 unit typed; 0 for none
    std::uint32_t control_state = 0;
};

// dwControlKeyState bits.
namespace control {
inline constexpr std::uint32_t RIGHT_ALT = 0x0001;
inline constexpr std::uint32_t LEFT_ALT = 0x0002;
inline constexpr std::uint32_t RIGHT_CTRL = 0x0004;
inline constexpr std::uint32_t LEFT_CTRL = 0x0008;
inline constexpr std::uint32_t SHIFT = 0x0010;
}  // namespace control

// Virtual keys that the translation names.
namespace virtual_key {
inline constexpr std::uint16_t ESCAPE = 0x1B;
}  // namespace virtual_key

// Console scan codes of F11 and F12 (the PC's BIOS reports them as scan::F11 and scan::F12).
inline constexpr std::uint16_t CONSOLE_SCAN_F11 = 0x57;
inline constexpr std::uint16_t CONSOLE_SCAN_F12 = 0x58;

// The PC key bytes of one key event: a character is its code in the PC's selected code page
// (platform/code_page.h). Nothing for a release, a modifier alone, a key the PC's table lacks,
// a character the selected page lacks, or a key pressed with Alt (whose extended codes the
// program does not read); AltGr (right Alt with Ctrl) types its character. A held key's repeat
// count gives that many keys.
std::string pc_key_bytes(const ConsoleKey& key);

// The fields of a MOUSE_EVENT_RECORD that motion needs.
struct ConsoleMouse {
    int col = 0;  // dwMousePosition, in the screen buffer's cells
    int row = 0;
    std::uint32_t button_state = 0;  // its high word: the wheel's delta when wheeled
    std::uint32_t event_flags = 0;
};

namespace mouse_flag {
inline constexpr std::uint32_t MOVED = 0x0001;
inline constexpr std::uint32_t WHEELED = 0x0004;
inline constexpr std::uint32_t HWHEELED = 0x0008;
}  // namespace mouse_flag

// Motion as every host reports it (mouse_driver.h): MICKEYS_PER_CELL for each cell the pointer
// crosses, WHEEL_NOTCH_MICKEYS for a wheel notch (120 units of delta), down for a wheel turned
// towards the user.
class ConsoleMouseMotion {
  public:
    static constexpr int WHEEL_DELTA_PER_NOTCH = 120;

    // The first position seen only places the pointer.
    MouseMotion feed(const ConsoleMouse& event);

  private:
    bool placed_ = false;
    int col_ = 0;
    int row_ = 0;
    int wheel_rest_ = 0;  // delta short of a whole notch, kept for the next turn
    int hwheel_rest_ = 0;
};

}  // namespace pc::windows
