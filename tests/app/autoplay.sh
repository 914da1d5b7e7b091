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
# Every delivered cube earns one, every won round 500, and each bought bucket costs its listed price.
delivered=$(sed -n 's/.*, delivered \([0-9]*\),.*/\1/p' "$work/ten.txt" | awk '{ s += $1 } END { print s }')
prices=$(tr -d ' \n' < "$assets/configs/CoreConfig.json" | sed -n 's/.*"bucketSizePrices":\[\([0-9,]*\)\].*/\1/p')
spent=$(echo "$prices" | tr ',' '\n' | head -n "$(value BucketLevel)" | awk '{ s += $1 } END { print s + 0 }')
expected=$((delivered + 10 * 500 - spent))
[ "$(value Money)" = "$expected" ] || fail "Money is $(value Money), expected $delivered delivered + 5000 rewards - $spent upgrades = $expected"
[ "$(value BucketLevel)" -gt 0 ] || fail "the built-in player bought no bucket upgrade"

play --rounds 2 --seed 7 --prefs "$work/a.sqlite" > "$work/a.txt"
play --rounds 2 --seed 7 --prefs "$work/b.sqlite" > "$work/b.txt"
cmp -s "$work/a.txt" "$work/b.txt" || fail "the same seed gave different rounds"
echo "autoplay checks passed"
