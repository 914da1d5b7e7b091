#!/usr/bin/env bash
# Levels made by voxgen level from real .vox models made by others (a character, a vehicle, a scene
# of many models, a file without a palette): each is made without error, passes the asset check
# without a warning, and is won by the built-in player on two seeds within three minutes of game
# time, started with --level.
#   vox_levels.sh PATH_TO_TESSAROID PATH_TO_VOXGEN ASSETS_DIR SAMPLES_DIR
set -euo pipefail
tessaroid="$1"
voxgen="$2"
shipped="$3"
samples="${TESSAROID_VOX_SAMPLES:-$4}"
# Without the samples the test is skipped (exit 77, which ctest reports as a skip).
if [ ! -d "$samples" ]; then echo "No .vox sample folder: set TESSAROID_VOX_SAMPLES"; exit 77; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$shipped" "$work/assets"

levels="chr_cop1 veh_suv2 test_multiple_model_scene chr_mayor"
for level in $levels; do
    "$voxgen" level --model "$samples/$level.vox" --name "$level" --assets "$work/assets" || fail "voxgen level failed on $level.vox"
done
# Making them changed nothing the game had before: the shipped files are as they were, bar the list.
for file in $(cd "$shipped" && find . -type f ! -path ./configs/LevelsConfig.json); do
    cmp -s "$shipped/$file" "$work/assets/$file" || fail "making the levels changed $file"
done
"$tessaroid" --assets "$work/assets" --check-assets > "$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "the asset check failed"; }
if grep -q 'warning' "$work/check.txt"; then cat "$work/check.txt"; fail "the asset check warned about a made level"; fi

# --level starts at the named level and refuses a name the list does not have.
if "$tessaroid" --assets "$work/assets" --headless --level no_such_level > "$work/out.txt" 2>&1; then fail "an unknown --level was taken"; fi
grep -q 'No level named "no_such_level"' "$work/out.txt" || fail "an unknown --level is not named"

for level in $levels; do
    # Its number in play: its place in the level list, counted from 1.
    number=$(grep -o '"templates/levels/[^"]*"' "$work/assets/configs/LevelsConfig.json" |
        grep -n -x "\"templates/levels/$level.json\"" | cut -d: -f1)
    [ -n "$number" ] || fail "$level is not in the level list"
    for seed in 1 2; do
        "$tessaroid" --assets "$work/assets" --headless --autoplay --rounds 1 --seed "$seed" --level "$level" \
            --prefs "$work/$level-$seed.sqlite" 2>/dev/null | grep '^Round' > "$work/round.txt" || true
        cat "$work/round.txt"
        grep -q "^Round 1: level $number, " "$work/round.txt" || fail "--level $level did not start at level $number"
        grep -q ', won, ' "$work/round.txt" || fail "$level (seed $seed) was not won"
        seconds=$(sed -n 's/.*, won, \([0-9.]*\) s,.*/\1/p' "$work/round.txt")
        awk -v s="$seconds" 'BEGIN { exit !(s < 180) }' || fail "$level (seed $seed) took $seconds s of game time"
    done
done
echo "voxel model levels passed"
