#!/bin/sh
# Runs COMMAND with the Wine prefix PREFIX made and one Wine server kept running for it, then
# ends that server: wine_session.sh PREFIX COMMAND [ARGUMENT...]; the status is COMMAND's.
#
# Test programs started together in a prefix whose server is starting or ending can die at
# once ("wine client error"): with the prefix made first and the server kept for the whole
# session, every program finds one running. A server left from before (an interrupted run) is
# ended first, for it would end on its own a few seconds after its last program. Should the
# session itself be killed, its server still ends once no program has used it for a while.
set -eu
. "$(dirname "$0")/wine_prefix.sh"
use_wine_prefix "$1"
shift
KEPT_FOR_SECONDS=600

end_server() {
    wineserver -k 2>/dev/null || true
    wineserver -w
}

end_server
# The server and Wine's own services (which the first program of a server starts, and which
# live as long as it) with their descriptors on /dev/null: they outlive this script, and
# services started by a test program would hold its output open, and its reader waiting.
wineserver -p"$KEPT_FOR_SECONDS" </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1
trap end_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
status=0
"$@" || status=$?
exit "$status"
