#!/bin/sh
# Configures and builds the programs with QORDOX_BUILD_TESTS=OFF in a scratch directory, as a
# user who has only the compiler, CMake and the ncurses and CUPS headers would. A find_package
# of GoogleTest, Google Benchmark or pkg-config is an error there; where a private mount
# namespace can be had (root), the files of those packages and of libvterm are hidden as well,
# so that no include or library reaches them by another way.
#
# usage: build_without_tests.sh SOURCE_DIR SCRATCH_DIR GENERATOR C_COMPILER CXX_COMPILER
set -eu
source_dir=$1
scratch_dir=$2
generator=$3
c_compiler=$4
cxx_compiler=$5

# Every file and folder of the test-only packages that a build could find.
hide_test_packages() {
    for folder in /usr/include/gtest /usr/include/gmock /usr/include/benchmark \
        /usr/src/googletest /usr/src/gtest /usr/src/gmock \
        /usr/lib/*/cmake/GTest /usr/lib/*/cmake/benchmark /usr/lib/cmake/GTest; do
        [ -d "$folder" ] && mount -t tmpfs -o ro none "$folder"
    done
    for file in /usr/include/vterm*.h /usr/lib/*/libvterm* /usr/lib/*/libgtest* \
        /usr/lib/*/libgmock* /usr/lib/*/libbenchmark* /usr/lib/*/pkgconfig/vterm.pc \
        /usr/lib/*/pkgconfig/gtest*.pc /usr/lib/*/pkgconfig/gmock*.pc \
        /usr/lib/*/pkgconfig/benchmark*.pc /usr/bin/pkg-config /usr/bin/pkgconf \
        /usr/bin/*-pkg-config; do
        [ -e "$file" ] && mount --bind /dev/null "$file"
    done
    if [ -e /usr/include/gtest/gtest.h ] || [ -s /usr/include/vterm.h ]; then
        echo "build_without_tests: the test packages could not be hidden" >&2
        exit 1
    fi
}

if [ "${QX_TEST_PACKAGES_HIDDEN:-}" = 1 ]; then
    hide_test_packages
elif unshare --mount --propagation private true 2>/dev/null; then
    QX_TEST_PACKAGES_HIDDEN=1 exec unshare --mount --propagation private sh "$0" "$@"
else
    echo "build_without_tests: no private mount namespace; the test packages stay visible," \
        "but finding any of them is still an error"
fi

rm -rf "$scratch_dir"
cmake -S "$source_dir" -B "$scratch_dir" -G "$generator" \
    -DCMAKE_C_COMPILER="$c_compiler" -DCMAKE_CXX_COMPILER="$cxx_compiler" \
    -DQORDOX_BUILD_TESTS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON
cmake --build "$scratch_dir" -j "$(nproc)"
test -x "$scratch_dir/qordox"
test -x "$scratch_dir/qordox-make"
echo "build_without_tests: qordox and qordox-make built without the test packages"

# Every system header the build read comes from a package that `make run`'s set-up installs,
# or from one that those depend on: a fresh machine builds the reader with that set-up alone.
# (The compiler's dependency lists: ninja's log of them, or the Makefiles' .d files.)
if command -v dpkg >/dev/null 2>&1 && command -v apt-cache >/dev/null 2>&1; then
    if [ -f "$scratch_dir/build.ninja" ]; then
        ninja -C "$scratch_dir" -t deps
    else
        find "$scratch_dir" -name '*.o.d' -exec cat {} +
    fi | tr -s ' \\:' '\n' | grep '^/' | grep -v "^$source_dir/\|^$scratch_dir/" |
        sort -u | xargs realpath | sort -u > "$scratch_dir/headers"
    xargs dpkg -S < "$scratch_dir/headers" | sed 's/:.*//' | tr ',' '\n' | tr -d ' ' |
        sort -u > "$scratch_dir/header_packages"
    # shellcheck disable=SC2046
    apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances $(sh "$source_dir/scripts/setup.sh" --list) |
        grep -v '^ ' | sed 's/:.*//' | sort -u > "$scratch_dir/set_up_packages"
    unlisted=$(comm -23 "$scratch_dir/header_packages" "$scratch_dir/set_up_packages")
    if [ -n "$unlisted" ]; then
        echo "build_without_tests: headers from packages that make run does not install:" \
            "$(echo "$unlisted" | tr '\n' ' ')" >&2
        exit 1
    fi
    echo "build_without_tests: its $(wc -l < "$scratch_dir/headers") system headers come from" \
        "what make run installs"
fi
