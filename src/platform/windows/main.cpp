// The platform's start-up in a Windows console: the static objects are constructed before this
// runs; it answers the command line, then runs the system on the Windows host
// (platform/program.h).
#include "platform/program.h"
#include "platform/startup.h"
#include "platform/windows/command_line.h"
#include "platform/windows/windows_host.h"

int main() {
    if (const auto status = pc::windows::handle_command_line()) {
        return *status;
    }
    return pc::run_program(pc::windows::windows_host(), {qordox::content_damage, qordox::main});
}
