// A process entry that runs the program on the scripted host with an empty script, as the
// terminal's entry runs it (platform/program.h).
#include "platform/program.h"
#include "platform/scripted/scripted_host.h"
#include "platform/startup.h"

int main() {
    int status = 0;
    const auto result = pc::scripted::run([&status] {
        status = pc::run_program(pc::scripted::scripted(), {qordox::content_damage, qordox::main});
    });
    return result.ended ? result.status : status;
}
