// The platform's start-up on a terminal: the static objects are constructed before this runs;
// it answers the command line, checks the program's content, sets up the terminal host, runs
// the program and ends it with the program's result.
#include <signal.h>

#include "platform/console.h"
#include "platform/posix/content_guard.h"
#include "platform/posix/program_name.h"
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
    if (pc::posix::refuse_damaged_content()) {
        return pc::posix::CONTENT_DAMAGE_STATUS;
    }
    if (const int status = pc::terminal::terminal_host().start(); status != 0) {
        return status;
    }
    pc::end_program(qordox::main());
}
