#!/usr/bin/env bash
# Started where no window can open and with no saves file named, the game plays a short demo on
# saves of its own: it prints its round lines, ends by itself with exit 0, leaves the player's own
# saves file as it was and removes the demo's saves.
#   no_display.sh PATH_TO_TESSAROID ASSETS_DIR
set -euo pipefail
tessaroid="$1"
assets="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$work/data/tessaroid" "$work/tmp"
saves="$work/data/tessaroid/prefs.sqlite"
sqlite3 "$saves" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value); INSERT INTO prefs VALUES('Level', 'int', 4);"
before="$(sha256sum < "$saves")"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp" \
  timeout 300 "$tessaroid" --assets "$assets" --seed 1 > "$work/out.txt" 2> "$work/err.txt" || status=$?
cat "$work/out.txt"
[ "$status" = 0 ] || { cat "$work/err.txt"; fail "the run without a display exited with $status"; }
grep -q 'No window: .*demo' "$work/err.txt" || fail "the run did not say it plays a demo"
rounds=$(grep -c '^Round [0-9]*: level [0-9]*, won' "$work/out.txt" || true)
[ "$rounds" -ge 2 ] || fail "expected the demo's won round lines, got $rounds"
grep -q '^Round 1: level 1,' "$work/out.txt" || fail "the demo did not start from the first level on fresh saves"
[ "$(sha256sum < "$saves")" = "$before" ] || fail "the player's own saves file was changed"
[ -z "$(ls -A "$work/tmp")" ] || fail "the demo left files behind: $(ls -A "$work/tmp")"
echo "no-display checks passed"
