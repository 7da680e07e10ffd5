// The program's life on any host, written once: each host's entry adds only what is its own (a
// command line, a page's content) and then calls run_program.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/mouse_driver.h"
#include "platform/startup.h"

namespace pc {

// The exit status of a program whose content is damaged.
inline constexpr int CONTENT_DAMAGE_STATUS = 1;

// The PC as it is when switched on: the visible page blank, the console as after power-on, the
// keyboard buffer empty, `mouse` as the mouse driver with no motion, nothing presented yet.
// A host calls it at the end of its start.
void power_on(MouseDriver mouse);

// Runs the program linked in on the host. First the check of its content: when it is damaged,
// the host shows "NAME: content damaged (REASON); make it again with qordox-make"
// (Host::refuse_to_run, Host::program_name) and the result is CONTENT_DAMAGE_STATUS, before
// anything of the machine is taken. Then the host's start: a non-zero result is returned as it is.
// Then the system's main, whose result ends the program (end_program, which does not return).
// Inline, so that it lands in the entry's own object: the program and the host it names are
// then found in the libraries linked after it.
inline int run_program() {
    if (const char* reason = qordox::content_damage()) {
        host().refuse_to_run(std::string(host().program_name()) + ": content damaged (" + reason +
                             "); make it again with qordox-make");
        return CONTENT_DAMAGE_STATUS;
    }
    if (const int status = host().start(); status != 0) {
        return status;
    }
    end_program(qordox::main());
}

}  // namespace pc
