#!/bin/sh
# Installs what the browser build and its tests need beside the native build's packages:
# emscripten, Chromium, the console fonts of the glyph atlas, and Node.js with npm unless a
# Node.js is already on the machine.
set -eu
packages="emscripten chromium console-setup-linux"
command -v node >/dev/null 2>&1 || packages="$packages nodejs"
command -v npm >/dev/null 2>&1 || packages="$packages npm"
# shellcheck disable=SC2086
exec "$(dirname "$0")/setup.sh" $packages
