// The platform's start-up on a terminal: the static objects are constructed before this runs;
// it takes the program's name, answers the command line, then runs the system on the terminal
// host (platform/program.h).
#include <signal.h>

#include "platform/posix/program_name.h"
#include "platform/program.h"
#include "platform/startup.h"
#include "platform/terminal/command_line.h"
#include "platform/terminal/terminal_host.h"

int main(int argc, char** argv) {
    pc::posix::set_program_name(argc > 0 ? argv[0] : nullptr);
    // A closed standard output is a write error that its writer tells, not a silent death.
    signal(SIGPIPE, SIG_IGN);
    if (const auto status = pc::terminal::handle_command_line(argc, argv)) {
        return *status;
    }
    return pc::run_program(pc::terminal::terminal_host(), {qordox::content_damage, qordox::main});
}
