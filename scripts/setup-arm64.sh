#!/bin/sh
# Installs what the 64-bit ARM Linux reader and its tests need beside the native build's
# packages: the cross compiler, qemu-user to run it here, and Debian's arm64 packages of the
# libraries the reader links (statically), which need arm64 as a foreign architecture of dpkg.
set -eu
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "setup: adding arm64 as a foreign architecture"
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo dpkg --add-architecture arm64
    $sudo apt-get update -q || true
fi
exec "$(dirname "$0")/setup.sh" g++-aarch64-linux-gnu qemu-user \
    libncurses-dev:arm64 zlib1g-dev:arm64
