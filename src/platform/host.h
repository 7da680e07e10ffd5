// The one seam between the emulated PC and the machine it runs on. Exactly one host library is
// linked into a program and defines `host()`: the terminal host for qordox itself, the scripted
// host for the tests. Nothing above src/platform sees this interface.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc {

class Host {
  public:
    virtual ~Host() = default;

    // Shows the visible page and the hardware cursor as they stand now. The PC calls it before
    // every wait, before a file or printer call when the screen changed, and at most every
    // 16 ms while the screen changes without a wait (platform/presenting.h decides). It must
    // cost next to nothing when nothing changed since the last call. A host that must hand
    // control to its surroundings to paint (a browser) may do so here.
    virtual void present() = 0;

    // Milliseconds on a clock that never goes back; only differences are used. The scripted
    // host gives its virtual clock.
    virtual std::uint64_t clock_ms() {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }

    // Blocks until at least one key byte or some mouse motion has been handed to the PC
    // (push_key_bytes, add_mouse_motion).
    virtual void wait_for_input() = 0;
    // Hands over whatever input has already arrived; never blocks.
    virtual void poll_input() = 0;
    // The mouse poll loop's pause when no motion is pending: may block briefly on input, and
    // must return at once when input arrives.
    virtual void idle_for_motion() = 0;
    // Sleeps; input arriving meanwhile is kept for later reads.
    virtual void sleep_ms(unsigned milliseconds) = 0;

    virtual void bell() = 0;

    // Standard output: on the console (at the console cursor) when it is the terminal,
    // otherwise written to the real standard output by the host.
    virtual bool stdout_is_console() = 0;
    virtual void write_stdout(std::string_view text) = 0;

    // Ends the program with `status` (0..255). Never returns.
    [[noreturn]] virtual void end_program(int status) = 0;

    // Whether the next heap allocation of `bytes` may succeed (tests make it fail).
    virtual bool may_allocate(std::size_t bytes) = 0;

    // Printer 0: BIOS status byte of a status request and of an initialise, the raw byte
    // stream, and the end of a job (true when the spooler took the whole job).
    virtual std::uint8_t printer_status() = 0;
    virtual std::uint8_t printer_initialise() = 0;
    virtual void printer_write(std::string_view bytes) = 0;
    virtual bool printer_end_job() = 0;

    // Text files in the current directory, written where a plain open for writing would put
    // them: only the system follows a symbolic link, when the name is opened, under its own
    // rules for shared directories. Replaced whole, or not at all, where the name itself is the
    // user's own file and that cannot change what it stands for; otherwise written in place.
    // A handle is >= 0; create returns -1 when the file cannot be created.
    virtual int file_create(const char* name) = 0;
    virtual bool file_write(int handle, std::string_view bytes) = 0;
    // Makes the file complete under its name; false when it could not be.
    virtual bool file_commit(int handle) = 0;
    // Drops an unfinished file: an older file that was being replaced stays as it was; one
    // written in place keeps what reached it.
    virtual void file_abandon(int handle) = 0;
};

// Defined by the linked host.
Host& host();

}  // namespace pc
