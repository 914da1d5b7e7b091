#!/usr/bin/env bash
# End-to-end: the executable names its version; its headless run writes the saved values, the next process reads what
# the previous one wrote, and a damaged preferences file is set aside without stopping the app.
#   headless_run.sh PATH_TO_TESSAROID ASSETS_DIR
set -euo pipefail
game() { "$tessaroid" --assets "$assets" "$@"; }
tessaroid="$1"
assets="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefs="$work/prefs.sqlite"

fail() { echo "FAIL: $*"; exit 1; }
value() { sqlite3 "$prefs" "SELECT value FROM prefs WHERE key='$1'"; }

version="$(game --version)" || fail "--version exited with $?"
echo "$version" | grep -qx 'Tessaroid [0-9]*\.[0-9]*\.[0-9]*' || fail "--version printed \"$version\""
[ ! -e "$prefs" ] || fail "--version touched the saves"

game --headless --frames 120 --prefs "$prefs" || fail "first run exited with $?"
[ "$(sqlite3 "$prefs" 'SELECT count(*) FROM prefs')" = 10 ] || fail "expected the ten saved keys"
for key in SoundEnabled VibrationEnabled; do [ "$(value $key)" = 1 ] || fail "$key should be 1"; done
for key in Level Money TutorialCompleted GamesPlayed RoundsPlayed WinsInARow LosesInARow BucketLevel; do
  [ "$(value $key)" = 0 ] || fail "$key should be 0"
done

# A value written outside the game (as by an earlier run) is read back and kept.
sqlite3 "$prefs" "UPDATE prefs SET value=250 WHERE key='Money'"
game --headless --frames 30 --prefs "$prefs" || fail "second run exited with $?"
[ "$(value Money)" = 250 ] || fail "Money written by one process was not kept by the next"

# A damaged file: reported, kept aside, replaced by a fresh store, and the app still runs.
printf 'this is not a database' > "$prefs"
log="$work/log.txt"
game --headless --frames 30 --prefs "$prefs" 2> "$log" || fail "run on a damaged file exited with $?"
grep -q '\[error\]' "$log" || fail "the damaged file was not reported"
aside=$(ls "$work" | grep -c 'prefs.sqlite.damaged-' || true)
[ "$aside" = 1 ] || fail "the damaged file was not kept aside"
grep -q 'this is not a database' "$work"/prefs.sqlite.damaged-* || fail "the kept copy lost its contents"
[ "$(value SoundEnabled)" = 1 ] || fail "the fresh store was not written"
echo "headless run checks passed"
