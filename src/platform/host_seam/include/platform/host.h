// The one seam between the emulated PC and the machine it runs on. Each program's entry hands
// the PC its host (pc::run_program, platform/program.h): the terminal host for qordox itself,
// the Windows host for qordox.exe, the web host for the browser build, the scripted host for
// the tests and qordox-make's preview (its runs hand it over). Nothing above src/platform sees
// this interface.
//
// What every host shares is written once in the PC: its life (platform/program.h: the content
// check, the host's start, power-on, the system's main, the end) and when the screen is shown
// (platform/presenting.h, which hands the host whole frames and never an unchanged one). A host
// adds only what is its own: its screen, input, clock, printer and files.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/files.h"
#include "platform/frame.h"
#include "platform/printer_device.h"
#include "platform/screen_choices.h"

namespace pc {

class Host {
  public:
    virtual ~Host() = default;

    // Takes the machine (a terminal, a page) and puts the PC in its power-on state (power_on,
    // platform/program.h), after the program's content was found sound. 0 when it is ready;
    // otherwise the host has said why (a one-line error) and the result is the exit status.
    virtual int start() = 0;
    // Shows `line`, why the program cannot run, before start: on standard error unless the
    // host has a better place.
    virtual void refuse_to_run(std::string_view line);
    // The name the program's own messages begin with: the one it was run under where there is
    // one (a reader made from qordox speaks as itself).
    virtual const char* program_name() { return "qordox"; }

    // Shows `frame`. The presenting calls it only when the frame differs from the last one or
    // after pc::invalidate(); the host sends whatever makes its screen show the frame, and
    // keeps no idea of its own of when that is needed.
    virtual void present(const Frame& frame) = 0;
    // Called at every moment the screen may be shown, changed or not (before each wait, before
    // a file or printer call after a change, every 16 ms of drawing), just before the frame:
    // the host takes what has been asked of it meanwhile (a resize, a return from a stop: it
    // then calls pc::invalidate()) and may hand control to its surroundings (a browser).
    virtual void housekeeping() {}

    // Milliseconds on a clock that never goes back; only differences are used. The scripted
    // host gives its virtual clock.
    virtual std::uint64_t clock_ms() {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }

    // Blocks until at least one key byte or some mouse motion has been handed to the PC
    // (push_key_bytes, add_mouse_motion): a key read, and the mouse poll loop's pause when
    // neither motion nor a key is pending.
    virtual void wait_for_input() = 0;
    // Hands over whatever input has already arrived; never blocks.
    virtual void poll_input() = 0;
    // Sleeps; input arriving meanwhile is kept for later reads.
    virtual void sleep_ms(unsigned milliseconds) = 0;

    virtual void bell() = 0;
    // A message the program has just put up in a box (pc::announce): told to a screen reader
    // where the host has one. The screen shows it in any case.
    virtual void announce(std::string_view /*message*/) {}
    // The choices the program waits on (pc::offer_choices), until the next call.
    virtual void choices_offered(const ScreenChoices& /*choices*/) {}

    // Standard output: on the console (at the console cursor) when it is the terminal,
    // otherwise written to the real standard output by the host.
    virtual bool stdout_is_console() = 0;
    virtual void write_stdout(std::string_view text) = 0;

    // Ends the program with `status` (0..255). Never returns.
    [[noreturn]] virtual void end_program(int status) = 0;

    // Printer 0 and the text files: the host's own, which the PC calls as they are.
    virtual PrinterDevice& printer() = 0;
    virtual Files& files() = 0;
};

// The host the PC runs on. Without one (a program whose entry handed none) the process ends
// with a message saying so.
Host& host();
// Hands the PC its host, for the rest of the process: run_program does, and the scripted
// host's runs. Handing over a second, different host ends the process with a message.
void use_host(Host& host);

}  // namespace pc
