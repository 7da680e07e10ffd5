#!/bin/sh
# With the kernel's link protection off, the shared-directory tests skip and say why, and the
# settings stay as they were. The settings read are stand-in files bound over them in a mount
# namespace of this script's own, so the machine's own are never touched.
# usage: link_protection_off.sh PLATFORM_TESTS
set -u
tests=$1
if ! unshare -m true 2>/dev/null; then
    echo "no mount namespace can be made here (needs root)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2016 # expanded by the inner shell
unshare -m sh -c '
    tests=$1 work=$2
    mount --make-rprivate /
    for name in protected_symlinks protected_regular; do
        echo 0 >"$work/$name"
        mount --bind "$work/$name" "/proc/sys/fs/$name" || exit 77
    done
    "$tests" --gtest_filter="SharedDirectory.*" >"$work/out" 2>&1
    status=$?
    cat "$work/out"
    for name in protected_symlinks protected_regular; do
        [ "$(cat "$work/$name")" = 0 ] || { echo "FAIL: the test set $name"; exit 1; }
    done
    [ $status -eq 0 ] || { echo "FAIL: the tests failed"; exit 1; }
    grep -q "SKIPPED" "$work/out" && grep -q "link protection is off" "$work/out" ||
        { echo "FAIL: the tests ran, or skipped without saying why"; exit 1; }
' sh "$tests" "$work"
