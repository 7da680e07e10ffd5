// Preloaded into qordox by the fault tests: every fsync() first waits QX_SLOW_FSYNC_MS
// milliseconds, so that a fault can be sent while the export is being committed (its
// temporary file written and not yet renamed).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

int fsync(int fd) {
    static int (*real_fsync)(int);
    if (real_fsync == NULL) {
        real_fsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    }
    const char* delay = getenv("QX_SLOW_FSYNC_MS");
    const long ms = delay != NULL ? atol(delay) : 0;
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
    return real_fsync(fd);
}
