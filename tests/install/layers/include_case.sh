#!/bin/sh
# include_case.sh COMPILER INCLUDE_FLAGS HEADER found|refused
# Compiles a file that holds `#include "HEADER"` alone with a target's include directories
# (INCLUDE_FLAGS, a response file of -I options): "found" expects it to compile, "refused"
# expects the compiler not to find the header.
set -eu
compiler="$1"
flags="$2"
header="$3"
expected="$4"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '#include "%s"\n' "$header" > "$scratch/probe.cpp"
if "$compiler" -std=c++20 -fsyntax-only "@$flags" "$scratch/probe.cpp" 2> "$scratch/errors"; then
    [ "$expected" = found ] && exit 0
    echo "$header was found"
    exit 1
fi
cat "$scratch/errors"
[ "$expected" = refused ] && grep -Fq "$header: No such file" "$scratch/errors"
