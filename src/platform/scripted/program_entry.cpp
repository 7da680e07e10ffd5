// A process entry that runs the program on the scripted host with an empty script.
#include "platform/console.h"
#include "platform/scripted/scripted_host.h"
#include "platform/startup.h"

int main() {
    pc::scripted::scripted().reset();
    const auto result = pc::scripted::run([] { pc::end_program(qordox::main()); });
    return result.status;
}
