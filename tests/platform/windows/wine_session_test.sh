#!/bin/sh
# wine_session.sh in a prefix of its own: the prefix is made before the command runs, one
# server runs all through it (still there when a program has ended and the few seconds have
# passed after which a server of Wine's own ends), a program's output is let go when it ends
# (not held by the services it would start), the server is ended afterwards, and the
# command's status is the session's.
set -u
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'WINEPREFIX="$dir/prefix" wineserver -k 2>/dev/null; rm -rf "$dir"' EXIT
export WINEDEBUG=-all
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

"$here/wine_session.sh" "$dir/prefix" sh -c '
    [ -f "$WINEPREFIX/system.reg" ] || exit 10
    timeout 30 sh -c "wine cmd /c exit 2>&1 | cat" >/dev/null || exit 12
    sleep 5
    wineserver -k || exit 11   # 1: no server ran
    wineserver -w
    exit 7'
status=$?
case $status in
    7) ;;
    10) fail "the prefix was not made before the command ran" ;;
    11) fail "no server ran all through the session" ;;
    12) fail "a program's output was held open after it ended" ;;
    *) fail "the session's status is $status, not the command's 7" ;;
esac

"$here/wine_session.sh" "$dir/prefix" true || fail "a session of a command that succeeds failed"
if WINEPREFIX="$dir/prefix" wineserver -k 2>/dev/null; then
    fail "the server still ran after the session"
fi
exit "$failed"
