#!/bin/sh
# Runs a Windows program under Wine in the prefix PREFIX, made on first use (wineboot), with
# Wine's own messages silenced: wine_run.sh PREFIX PROGRAM [ARGUMENT...].
set -eu
prefix="$1"
shift
export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    # One set-up at a time: tests that start together wait for the first one's prefix.
    flock "$prefix.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1'
fi
exec wine "$@"
