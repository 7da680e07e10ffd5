#!/bin/sh
# Installs what the tests need beside the programs' packages (make test, test-sanitize and the
# benchmarks): GoogleTest, libvterm and Google Benchmark; a private CUPS spooler; clang for the
# fuzz targets; less to compare with; the packaging and manual tools; the terminal types of the
# terminals tested; the cross compilers of the small Windows and ARM programs that qordox-make's
# tests take apart; ansilove and ImageMagick for the pictures of the art; clang-tidy and
# clang-format for the checks of make tidy and make format-check. Arguments are added,
# and --list prints the packages, as scripts/setup.sh does.
set -eu
list=""
if [ "${1:-}" = --list ]; then
    shift
    list=--list
fi
exec "$(dirname "$0")/setup.sh" $list pkg-config libgtest-dev libgmock-dev libvterm-dev \
    libbenchmark-dev cups cups-client clang libclang-rt-14-dev less dpkg-dev lintian groff \
    man-db ncurses-term kitty-terminfo g++-mingw-w64-x86-64-posix g++-aarch64-linux-gnu \
    ansilove imagemagick clang-tidy clang-format "$@"
