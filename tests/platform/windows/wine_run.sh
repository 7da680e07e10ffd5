#!/bin/sh
# Runs a Windows program under Wine in the prefix PREFIX, made on first use (wineboot), with
# Wine's own messages silenced: wine_run.sh PREFIX PROGRAM [ARGUMENT...].
set -eu
. "$(dirname "$0")/wine_prefix.sh"
use_wine_prefix "$1"
shift
exec wine "$@"
