#!/bin/sh
# Fails when a source file includes a header of a layer above its own, a host header outside
# the hosts, or ncurses/CUPS outside the terminal host. The layers, lowest first:
#   platform (the PC) < screen < data < input < viewer < shell; hosts stand beside the PC, and
#   the VT codec (platform/vt) beneath the hosts, which all may use it.
set -eu
src="$1/src"
status=0

check() {  # check DIR ALLOWED_REGEX
    dir="$1"
    allowed="$2"
    for file in $(find "$src/$dir" -maxdepth 1 -name '*.h' -o -maxdepth 1 -name '*.cpp'); do
        grep -Hn '^#include "' "$file" | while IFS= read -r line; do
            header=$(printf '%s\n' "$line" | sed 's/.*#include "\([^"]*\)".*/\1/')
            if ! printf '%s\n' "$header" | grep -Eq "$allowed"; then
                echo "layer violation: $line"
                echo x >> "$violations"
            fi
        done
        if grep -Eq '^#include <(n?curses|cups/|vterm)' "$file" && [ "$dir" != platform/terminal ]; then
            echo "layer violation: $file uses a terminal-host library"
            echo x >> "$violations"
        fi
    done
}

violations=$(mktemp)
trap 'rm -f "$violations"' EXIT
pc='platform/(console|cp437|format|heap|keyboard|mouse_driver|printer|scan_codes|startup|text_file|video_memory)\.h'
check platform "^(platform/[a-z_0-9]+\.h)$"
check screen "^(($pc)|screen/.*)$"
check data "^(($pc)|(screen|data)/.*)$"
check input "^(($pc)|(screen|data|input)/.*)$"
check viewer "^(($pc)|(screen|data|input|viewer)/.*)$"
check shell "^(($pc)|(screen|data|input|viewer|shell)/.*)$"
# The VT codec sees the PC and itself; each host sees the PC, the VT codec, its system's file
# helpers and itself, not another host.
check platform/vt "^platform/([a-z_0-9]+\.h|vt/.*)$"
check platform/scripted "^platform/([a-z_0-9]+\.h|vt/.*|posix/.*|windows/atomic_files\.h|scripted/.*)$"
check platform/terminal "^platform/([a-z_0-9]+\.h|vt/.*|posix/.*|terminal/.*)$"
check platform/web "^platform/([a-z_0-9]+\.h|vt/.*|web/.*)$"
check platform/windows "^platform/([a-z_0-9]+\.h|vt/.*|windows/.*)$"

[ -s "$violations" ] && status=1
exit $status
