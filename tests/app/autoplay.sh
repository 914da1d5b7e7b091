#!/usr/bin/env bash
# Ten headless rounds played by the built-in player: all won, the saved level and round count follow,
# and a run with the same seed repeats exactly.
#   autoplay.sh PATH_TO_TESSAROID ASSETS_DIR
set -euo pipefail
tessaroid="$1"
assets="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
play() { "$tessaroid" --assets "$assets" --headless --autoplay "$@" 2>/dev/null | grep '^Round'; }

play --rounds 10 --seed 1 --prefs "$work/ten.sqlite" > "$work/ten.txt" || fail "the ten-round run did not exit 0"
cat "$work/ten.txt"
[ "$(grep -c ', won,' "$work/ten.txt")" = 10 ] || fail "expected ten won rounds"
value() { sqlite3 "$work/ten.sqlite" "SELECT value FROM prefs WHERE key='$1'"; }
[ "$(value Level)" = 10 ] || fail "Level should be 10"
[ "$(value RoundsPlayed)" = 10 ] || fail "RoundsPlayed should be 10"

play --rounds 2 --seed 7 --prefs "$work/a.sqlite" > "$work/a.txt"
play --rounds 2 --seed 7 --prefs "$work/b.sqlite" > "$work/b.txt"
cmp -s "$work/a.txt" "$work/b.txt" || fail "the same seed gave different rounds"
echo "autoplay checks passed"
