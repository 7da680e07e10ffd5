#!/bin/sh
# The layering check fails on a copy of the tree where a host reaches into another host, the VT
# codec into a host, or the system includes a host or the codec: each wrong include in turn, in
# a scratch copy of src/.
set -eu
root="$1"
checker="$root/tests/install/layers/check_layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

expect_refused() {  # FILE INCLUDE
    rm -rf "$scratch/src"
    cp -R "$root/src" "$scratch/src"
    printf '#include "%s"\n' "$2" >> "$scratch/src/$1"
    if "$checker" "$scratch" >/dev/null; then
        echo "not refused: $1 including $2"
        exit 1
    fi
}

"$checker" "$root"
expect_refused platform/web/web_host.cpp platform/terminal/tty.h
expect_refused platform/web/dom_keys.cpp platform/scripted/scripted_host.h
expect_refused platform/web/web_main.cpp shell/menu.h
expect_refused viewer/viewer.cpp platform/web/web_host.h
expect_refused platform/terminal/terminal_host.cpp platform/web/page_bridge.h
expect_refused platform/vt/frame_writer.cpp platform/terminal/tty.h
expect_refused platform/vt/key_decoder.cpp platform/posix/atomic_files.h
expect_refused shell/menu.cpp platform/vt/frame_writer.h
echo "layering check: every wrong include refused"
