#!/bin/sh
# The layering check fails on a copy of the tree with an include that the build's include
# directories cannot refuse: one written relative to the including file (found beside it), or a
# terminal-host library's header outside the terminal host. Each wrong include in turn, in a
# scratch copy of src/.
set -eu
root="$1"
checker="$root/tests/install/layers/check_layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

expect_refused() {  # FILE INCLUDE_LINE
    rm -rf "$scratch/src"
    cp -R "$root/src" "$scratch/src"
    printf '%s\n' "$2" >> "$scratch/src/$1"
    if "$checker" "$scratch" >/dev/null; then
        echo "not refused: $1 with $2"
        exit 1
    fi
}

"$checker" "$root"
expect_refused platform/console.cpp '#include "vt/include/platform/vt/frame_writer.h"'
expect_refused platform/web/web_host.cpp '#include "../terminal/include/platform/terminal/tty.h"'
expect_refused data/document_image.cpp '#include "../viewer/include/viewer/viewer.h"'
expect_refused shell/menu.cpp '#include "platform/../viewer/viewer.h"'
expect_refused viewer/printing.cpp '#include <cups/cups.h>'
expect_refused platform/vt/frame_writer.cpp '#include <term.h>'
expect_refused platform/web/page_bridge.cpp '#include <curses.h>'
expect_refused screen/window.cpp '#include <vterm.h>'
echo "layering check: every wrong include refused"
