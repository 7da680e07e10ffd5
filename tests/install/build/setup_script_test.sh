#!/bin/sh
# scripts/setup.sh against a stand-in dpkg-query and apt-get: packages whose triggers are
# pending count as installed, and an install waits for the dpkg lock.
#   setup_script_test.sh SOURCE_DIR WORK_DIR
set -eu
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin"

# dpkg-query answers $STATUS for every package, or "unknown ok not-installed" for $MISSING.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
if [ "$last" = "${MISSING:-}" ]; then printf 'unknown ok not-installed'; else printf '%s' "$STATUS"; fi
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
STATUS="install ok triggers-pending" MISSING=less sh "$source_dir/scripts/setup.sh" \
    > "$work/out" 2>&1 || fail "setup with a missing package failed"
grep -q 'installing less$' "$work/out" || fail "setup did not name the missing package only"
[ "$(grep -c 'DPkg::Lock::Timeout=' "$APT_LOG")" = 2 ] || fail "apt-get does not wait: $(cat "$APT_LOG")"
grep -q 'install .* less$' "$APT_LOG" || fail "less was not installed: $(cat "$APT_LOG")"
echo "setup script: ok"
