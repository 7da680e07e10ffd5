// A process entry that runs the program on the scripted host with an empty script, after the
// same check of its content as on the terminal.
#include "platform/console.h"
#include "platform/posix/content_guard.h"
#include "platform/scripted/scripted_host.h"
#include "platform/startup.h"

int main() {
    if (pc::posix::refuse_damaged_content()) {
        return pc::posix::CONTENT_DAMAGE_STATUS;
    }
    pc::scripted::scripted().reset();
    const auto result = pc::scripted::run([] { pc::end_program(qordox::main()); });
    return result.status;
}
