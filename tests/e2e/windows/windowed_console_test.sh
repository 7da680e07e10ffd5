#!/bin/sh
# The Windows reader in Wine's windowed console, in an X server in memory: the console's caret,
# which blinks and so changes the picture, shows in the search field, where the PC's cursor
# shows, and never on the menu or in the viewer, where the PC's cursor is hidden. Nothing else
# there moves. windowed_console_test.sh WINE_RUN PREFIX READER; status 77: a tool is missing.
set -u
wine_run=$1
prefix=$2
reader=$3
for tool in Xvfb xdotool xwd wineserver; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$dir/display" 2>/dev/null &
xvfb=$!
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null; kill $xvfb; rm -rf "$dir"' EXIT
for _ in $(seq 50); do
    [ -s "$dir/display" ] && break
    sleep 0.1
done
DISPLAY=:$(cat "$dir/display")
export DISPLAY
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

picture() {
    xwd -root -silent >"$dir/$1.xwd"
}

# True once the picture has stayed the same for 1.2 s, within `$1` seconds.
settles() {
    picture before
    same=0
    tries=$(($1 * 1000 / 150))
    while [ "$tries" -gt 0 ]; do
        sleep 0.15
        picture now
        if cmp -s "$dir/before.xwd" "$dir/now.xwd"; then
            same=$((same + 1))
            [ "$same" -ge 8 ] && return 0
        else
            same=0
            mv "$dir/now.xwd" "$dir/before.xwd"
        fi
        tries=$((tries - 1))
    done
    return 1
}

# Presses key `$1` until the picture changes, within about 20 s: on a busy machine a key sent
# before the console reads its input can be lost, and a second press of these keys (Enter in
# the viewer, F1 in the search field) changes nothing.
press() {
    picture pressed
    for _ in $(seq 10); do
        xdotool key --window "$window" "$1" 2>/dev/null
        for _ in $(seq 13); do
            sleep 0.15
            picture now
            cmp -s "$dir/pressed.xwd" "$dir/now.xwd" || return 0
        done
    done
    return 1
}

# Wine's services keep the environment of the program that started them: a server started
# without this display (make test-windows's own) would give the console no window.
WINEPREFIX="$prefix" wineserver -k 2>/dev/null
WINEPREFIX="$prefix" wineserver -w
cd "$dir" || exit 1
"$wine_run" "$prefix" wineconsole "$reader" >/dev/null 2>&1 &
window=""
for _ in $(seq 300); do
    window=$(xdotool search --name qordox 2>/dev/null | tail -n 1)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "FAIL: no console window came" >&2; exit 1; }

# The menu, once the start-up's mouse notice is gone.
settles 60 || fail "the menu never stood still: a caret blinks on it"
press Return || fail "Enter on the menu changed nothing"
settles 30 || fail "the viewer never stood still: a caret blinks in it"
press F1 || fail "F1 in the viewer changed nothing"
settles 3 && fail "the search field stood still: no caret shows in it"
exit "$failed"
