// Preloaded into qordox by the fault tests: once the file named by QX_FAIL_MALLOC_ARM exists,
// every malloc() of exactly QX_FAIL_MALLOC_BYTES bytes fails, as when memory runs out for one
// save-under buffer. Other sizes, and every size before the file exists, are served as usual.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

static size_t failing_size(void) {
    const char* bytes = getenv("QX_FAIL_MALLOC_BYTES");
    return bytes != NULL ? (size_t)atol(bytes) : 0;
}

void* malloc(size_t size) {
    static void* (*real_malloc)(size_t);
    if (real_malloc == NULL) {
        real_malloc = (void* (*)(size_t))dlsym(RTLD_NEXT, "malloc");
    }
    if (size != 0 && size == failing_size()) {
        const char* arm = getenv("QX_FAIL_MALLOC_ARM");
        if (arm != NULL && access(arm, F_OK) == 0) {
            errno = ENOMEM;
            return NULL;
        }
    }
    return real_malloc(size);
}
