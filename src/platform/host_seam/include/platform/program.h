// The program's life on any host, written once: each host's entry adds only what is its own (a
// command line, a page's content) and then hands its host and the program to run_program.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/mouse_driver.h"
#include "platform/startup.h"

namespace pc {

// The exit status of a program whose content is damaged.
inline constexpr int CONTENT_DAMAGE_STATUS = 1;

// The PC as it is when switched on: the visible page blank, the console as after power-on, the
// keyboard buffer empty, `mouse` as the mouse driver with no motion, nothing presented yet, and
// every change of the visible page told to the presenting (platform/presenting.h).
// A host calls it at the end of its start.
void power_on(MouseDriver mouse);

// The program a host runs: the check of its content and its entry point (for the system,
// qordox::content_damage and qordox::main, platform/startup.h).
struct Program {
    const char* (*content_damage)();
    std::int16_t (*main)();
};

// Runs `program` on `host`, which becomes the PC's host (use_host). First the check of its
// content: when it is damaged, the host shows "NAME: content damaged (REASON); make it again
// with qordox-make" (Host::refuse_to_run, Host::program_name) and the result is
// CONTENT_DAMAGE_STATUS, before anything of the machine is taken. Then the host's start: a
// non-zero result is returned as it is. Then the program's main, whose result ends the program
// (end_program, which does not return).
int run_program(Host& host, const Program& program);

}  // namespace pc
