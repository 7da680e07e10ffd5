// Terminal input to PC input: bytes in, with the time they arrived, out come the PC's key bytes
// and mouse motion. Pure: no I/O and no clock of its own, so that it can be tested as a table.
//
// - Ordinary keys: printable ASCII as itself, Enter 13, Backspace 8 (from 127 and 8), Tab 9,
//   Ctrl+letter 1-26 (Ctrl+C is 3, a key as on the PC, on purpose), Esc 27 (a lone ESC once
//   ESC_DELAY_MS have passed, or an ESC followed in the same read by a control key or a sequence:
//   Esc, then that key).
// - Alt keys: ESC followed in the same read by a printable character is how terminals send Alt
//   with it. It becomes the PC's Alt code (0, then the Alt scan code) of a letter, a digit, '-'
//   or '=', and nothing for any other character, as on the PC.
// - Extended keys (0, scan code): cursor and editing keys and F1-F12 in their xterm, VT220,
//   rxvt, Linux console and tmux forms; modifiers (Shift, Ctrl, Alt) are ignored.
// - Typed characters (UTF-8, or Latin-1 on other locales) become their code in the decoder's
//   code page (437 unless set: the host sets the PC's selected page); one that the page lacks
//   is dropped.
// - Mouse reports (SGR 1006, or the original X10 form) become motion in mickeys: a cell of
//   pointer movement is MICKEYS_PER_CELL, a wheel notch WHEEL_NOTCH_MICKEYS up or down
//   (mouse_driver.h).
// - The terminal's answers to the host's questions (the cursor's shape, DECRQSS; the device
//   attributes, DA1) are reported as such and never become keys.
// - A truncated sequence (its rest does not come within SEQUENCE_TIMEOUT_MS) or an unknown one
//   is dropped whole and never becomes stray keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/vt/escape_keys.h"

namespace pc::vt {

struct DecodedInput {
    std::string key_bytes;            // in the order typed
    int horizontal = 0;               // mickeys, positive to the right
    int vertical = 0;                 // mickeys, positive downwards
    std::optional<int> cursor_shape;  // the terminal's cursor shape, when it told it
    bool device_attributes = false;   // the terminal answered the device attributes query
    // No key and no motion (answers do not count).
    bool empty() const { return key_bytes.empty() && horizontal == 0 && vertical == 0; }
};

struct DecoderOptions {
    bool utf8 = true;                   // typed characters arrive as UTF-8, else as Latin-1
    std::vector<KeyString> extra_keys;  // the terminal's own key strings, matched first
    const CodePage* code_page = &code_page_437();  // typed characters become its codes
};

class KeyDecoder {
  public:
    static constexpr std::uint64_t ESC_DELAY_MS = 25;
    static constexpr std::uint64_t SEQUENCE_TIMEOUT_MS = 100;

    explicit KeyDecoder(DecoderOptions options = {});

    // Decodes `bytes`, which arrived at `now_ms`, appending to `out`. A sequence left waiting
    // from earlier whose time ran out before `now_ms` is settled first.
    void feed(std::string_view bytes, std::uint64_t now_ms, DecodedInput& out);
    // Settles a waiting sequence whose time is up at `now_ms`: a lone ESC becomes Esc, ESC P
    // and ESC O Alt+P and Alt+O; anything longer is dropped.
    void expire(std::uint64_t now_ms, DecodedInput& out);
    // When `expire` will have something to do; nothing when no sequence is waiting.
    std::optional<std::uint64_t> deadline() const;
    // Characters typed from now on become codes of `page`.
    void set_code_page(const CodePage& page) { options_.code_page = &page; }

  private:
    // Decodes from the front of `pending_`; returns how many bytes were used up. Stops at an
    // incomplete sequence.
    std::size_t decode_pending(DecodedInput& out);
    // One element at the front of `bytes`; 0 when it is incomplete.
    std::size_t decode_one(std::string_view bytes, DecodedInput& out);
    std::size_t decode_utf8(std::string_view bytes, DecodedInput& out);
    void plain_byte(unsigned char byte, DecodedInput& out);
    void typed_character(char32_t ch, DecodedInput& out);
    void mouse_report(const MouseReport& report, DecodedInput& out);

    DecoderOptions options_;
    std::string pending_;  // the start of a sequence still waiting for its end
    std::uint64_t last_byte_ms_ = 0;
    int mouse_col_ = 0;  // last reported pointer cell, 0 before the first report
    int mouse_row_ = 0;
};

}  // namespace pc::vt
