#!/bin/sh
# Installs the Debian packages that building and running qordox need (make run), and only those
# that are missing, so that a second run costs one dpkg query. Packages given as arguments are
# added: scripts/setup-test.sh names the tests', setup-web.sh, setup-arm64.sh and
# setup-windows.sh those of the other builds. With --list, prints the packages and installs
# nothing.
set -eu

if [ "${1:-}" = --list ]; then
    shift
    list=1
else
    list=""
fi

# The compiler, CMake and the headers the programs build with (ninja is used when present);
# qordox-make reads documents with ICU and cmark-gfm.
PACKAGES="cmake g++ make libncurses-dev libcups2-dev zlib1g-dev \
  libicu-dev libcmark-gfm-dev libcmark-gfm-extensions-dev $*"

if [ -n "$list" ]; then
    # shellcheck disable=SC2086 # one line, the names split at any run of spaces
    echo $PACKAGES
    exit 0
fi

# A package whose triggers are still to run (another apt is at work) is installed: its files
# are in place. A library installed for two architectures (the ARM64 build adds arm64's) has a
# status for each: the machine's own one counts.
native=$(dpkg --print-architecture)
missing=""
for package in $PACKAGES; do
    # A package named with its architecture (libncurses-dev:arm64) is wanted for that one.
    case "$package" in
        *:*) wanted=${package##*:} ;;
        *) wanted=$native ;;
    esac
    status=$(dpkg-query -W -f='${Architecture} ${Status}\n' "$package" 2>/dev/null |
        sed -n "s/^\($wanted\|all\) //p" | head -n 1)
    case "$status" in
        "install ok installed" | "install ok triggers-pending" | "install ok triggers-awaited") ;;
        *) missing="$missing $package" ;;
    esac
done

[ -z "$missing" ] && exit 0

echo "setup: installing$missing"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "setup: missing packages:$missing (run as root or install sudo)" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt or dpkg at work holds the lock: wait for it (up to ten minutes) rather than fail.
wait_for_lock="-o DPkg::Lock::Timeout=600"
# shellcheck disable=SC2086
$sudo apt-get $wait_for_lock update -q || true
# shellcheck disable=SC2086
$sudo apt-get $wait_for_lock install -y -q --no-install-recommends $missing
