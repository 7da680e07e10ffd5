#!/bin/sh
# Installs what the Windows build and its tests need beside the native build's packages: the
# mingw-w64 cross compiler (POSIX threads) with zlib, GoogleTest's sources to build it with
# that compiler, Wine to run the programs, and an X server in memory with xdotool and xwd to
# look at the reader in Wine's windowed console.
set -eu
exec "$(dirname "$0")/setup.sh" g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest \
    wine wine64 xvfb xdotool x11-apps
