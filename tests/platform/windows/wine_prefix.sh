# Sourced by wine_run.sh and wine_session.sh: use_wine_prefix PREFIX sets Wine's environment
# for PREFIX (its own messages silenced) and makes the prefix on first use.
#
# One set-up at a time: programs that start together wait for the first one's prefix. Once
# wineboot is done, its server is let end, which writes the registry (system.reg, the mark of
# a made prefix) and frees the lock; the lock's descriptor is not handed to wineboot, whose
# server would otherwise hold it as long as it runs.
use_wine_prefix() {
    export WINEPREFIX="$1" WINEDEBUG="${WINEDEBUG:--all}" \
        WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        flock --close "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] ||
            { wineboot -i && wineserver -w; } >/dev/null 2>&1'
    fi
}
