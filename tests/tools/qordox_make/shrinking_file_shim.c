// Preloaded into qordox-make by the shrinking-reader test: the first fstat() of the file
// QX_SHRINK_FILE names cuts that file to half its size once the size is known, as another
// program rewriting it at that moment would.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void shrink_if_named(int fd, const struct stat* info) {
    static int done;
    const char* name = getenv("QX_SHRINK_FILE");
    char wanted[PATH_MAX], link[64], opened[PATH_MAX];
    if (done || name == NULL || realpath(name, wanted) == NULL) {
        return;
    }
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, opened, sizeof opened - 1);
    if (length <= 0) {
        return;
    }
    opened[length] = '\0';
    if (strcmp(opened, wanted) == 0) {
        done = 1;
        truncate(wanted, info->st_size / 2);
    }
}

int fstat(int fd, struct stat* info) {
    static int (*real_fstat)(int, struct stat*);
    if (real_fstat == NULL) {
        real_fstat = (int (*)(int, struct stat*))dlsym(RTLD_NEXT, "fstat");
    }
    const int result = real_fstat(fd, info);
    if (result == 0) {
        shrink_if_named(fd, info);
    }
    return result;
}
