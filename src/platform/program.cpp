#include "platform/program.h"

#include <string>

namespace pc {

int run_program(Host& host, const Program& program) {
    use_host(host);
    if (const char* reason = program.content_damage()) {
        host.refuse_to_run(std::string(host.program_name()) + ": content damaged (" + reason +
                           "); make it again with qordox-make");
        return CONTENT_DAMAGE_STATUS;
    }
    if (const int status = host.start(); status != 0) {
        return status;
    }
    end_program(program.main());
}

}  // namespace pc
