#!/bin/sh
# With the kernel's link protection off, the shared-directory tests skip and say why, and the
# settings stay as they were. The settings read are stand-in files that say 0, named to the
# tests by QX_LINK_PROTECTION_DIR, so the machine's own are never touched.
# usage: link_protection_off.sh PLATFORM_TESTS
set -u
tests=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in protected_symlinks protected_regular; do
    echo 0 >"$work/$name"
done
QX_LINK_PROTECTION_DIR=$work "$tests" --gtest_filter="SharedDirectory.*" >"$work/out" 2>&1
status=$?
cat "$work/out"
for name in protected_symlinks protected_regular; do
    [ "$(cat "$work/$name")" = 0 ] || { echo "FAIL: the test set $name"; exit 1; }
done
[ $status -eq 0 ] || { echo "FAIL: the tests failed"; exit 1; }
grep -q "SKIPPED" "$work/out" && grep -q "link protection is off" "$work/out" ||
    { echo "FAIL: the tests ran, or skipped without saying why"; exit 1; }
