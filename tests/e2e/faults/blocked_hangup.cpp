// Runs a program with SIGHUP blocked, as some launchers leave it: a terminal closed under that
// program reaches it only as the end of its input. Usage: blocked_hangup PROGRAM [ARG...]
#include <signal.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    sigset_t hangup;
    sigemptyset(&hangup);
    sigaddset(&hangup, SIGHUP);
    sigprocmask(SIG_BLOCK, &hangup, nullptr);
    execv(argv[1], argv + 1);
    return 127;
}
