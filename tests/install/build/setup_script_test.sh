#!/bin/sh
# scripts/setup.sh against a stand-in dpkg-query and apt-get: packages whose triggers are
# pending count as installed, and an install waits for the dpkg lock. On a machine with nothing
# installed, `make run`'s set-up installs the reader's packages alone, and `make test`'s those
# of the tests as well.
#   setup_script_test.sh SOURCE_DIR WORK_DIR
set -eu
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin"

# dpkg-query answers, for the machine's architecture (amd64), $STATUS for every package, or
# "unknown ok not-installed" for $MISSING (every package when it is "*"); with $FOREIGN, a
# line for arm64 with that status comes first, as for a library installed for both. A package
# named for arm64 (NAME:arm64) has its arm64 line alone.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
if [ "${MISSING:-}" = "*" ] || [ "$last" = "${MISSING:-}" ]; then status='unknown ok not-installed'; else status=$STATUS; fi
case "$last" in *:arm64) printf 'arm64 %s\n' "$status"; exit 0 ;; esac
[ -z "${FOREIGN:-}" ] || printf 'arm64 %s\n' "$FOREIGN"
printf 'amd64 %s\n' "$status"
STUB
cat > "$work/bin/dpkg" <<'STUB'
#!/bin/sh
echo amd64
STUB
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >> "$APT_LOG"
STUB
cat > "$work/bin/id" <<'STUB'
#!/bin/sh
echo 0
STUB
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" APT_LOG="$work/apt.log"

fail() { echo "FAIL: $*" >&2; exit 1; }

for status in "install ok installed" "install ok triggers-pending" "install ok triggers-awaited"; do
    : > "$APT_LOG"
    STATUS=$status sh "$source_dir/scripts/setup.sh" > "$work/out" 2>&1 || fail "$status: setup failed"
    [ -s "$APT_LOG" ] && fail "$status: apt-get ran: $(cat "$APT_LOG")"
done

: > "$APT_LOG"
STATUS="install ok triggers-pending" MISSING=zlib1g-dev sh "$source_dir/scripts/setup.sh" \
    > "$work/out" 2>&1 || fail "setup with a missing package failed"
grep -q 'installing zlib1g-dev$' "$work/out" || fail "setup did not name the missing package only"
[ "$(grep -c 'DPkg::Lock::Timeout=' "$APT_LOG")" = 2 ] || fail "apt-get does not wait: $(cat "$APT_LOG")"
grep -q 'install .* zlib1g-dev$' "$APT_LOG" || fail "zlib1g-dev was not installed: $(cat "$APT_LOG")"
# A library installed for arm64 as well counts by the machine's own status alone.
: > "$APT_LOG"
STATUS="install ok installed" FOREIGN="install ok installed" sh "$source_dir/scripts/setup.sh" \
    > "$work/out" 2>&1 || fail "setup with two architectures failed"
[ -s "$APT_LOG" ] && fail "installed for two architectures, apt-get ran: $(cat "$APT_LOG")"
STATUS="install ok installed" FOREIGN="install ok installed" MISSING=zlib1g-dev \
    sh "$source_dir/scripts/setup.sh" > "$work/out" 2>&1 || fail "setup with arm64's alone failed"
grep -q 'installing zlib1g-dev$' "$work/out" || fail "arm64's zlib1g-dev stood for the machine's"
# A package named for arm64 (setup-arm64.sh's libraries) counts by its arm64 status.
: > "$APT_LOG"
STATUS="install ok installed" sh "$source_dir/scripts/setup.sh" libvendor-dev:arm64 \
    > "$work/out" 2>&1 || fail "setup with an arm64 package failed"
[ -s "$APT_LOG" ] && fail "an installed arm64 package was installed again: $(cat "$APT_LOG")"
# The packages that apt-get was asked to install, one a line.
installed() { grep ' install ' "$APT_LOG" | sed 's/.* --no-install-recommends //' | tr ' ' '\n'; }

TESTS_ONLY="libgtest-dev libvterm-dev cups g++-mingw-w64-x86-64-posix g++-aarch64-linux-gnu \
  ansilove imagemagick"
: > "$APT_LOG"
STATUS="unknown ok not-installed" MISSING="*" sh "$source_dir/scripts/setup.sh" > "$work/out" 2>&1 ||
    fail "setup on a bare machine failed"
for package in g++ cmake libncurses-dev libcups2-dev zlib1g-dev; do
    installed | grep -qx "$package" || fail "make run's set-up leaves out $package"
done
for package in $TESTS_ONLY; do
    installed | grep -qx "$package" && fail "make run's set-up installs $package, which only tests need"
done
: > "$APT_LOG"
STATUS="unknown ok not-installed" MISSING="*" sh "$source_dir/scripts/setup-test.sh" \
    > "$work/out" 2>&1 || fail "the tests' set-up on a bare machine failed"
for package in g++ libncurses-dev $TESTS_ONLY; do
    installed | grep -qx "$package" || fail "make test's set-up leaves out $package"
done
echo "setup script: ok"
