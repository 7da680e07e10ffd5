// The platform's start-up in a Windows console: the static objects are constructed before this
// runs; it runs the program on the Windows host (platform/program.h).
#include "platform/program.h"

int main() {
    return pc::run_program();
}
