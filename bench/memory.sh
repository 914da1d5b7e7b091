#!/usr/bin/env bash
# Resident memory of a headless autoplay that visits the same levels again: the peak, and the growth
# from the end of the first pass over the level list (every level seen once) to the end of the run,
# whose later rounds only revisit levels (with the shipped level list, rounds 11 to 24 play levels 4
# to 10 twice). Growth over first visits would only measure levels loaded for the first time.
#   bench/memory.sh [TESSAROID [ASSETS_DIR [ROUNDS]]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tessaroid="${1:-$root/build/app/tessaroid}"
assets="${2:-$root/assets}"
rounds="${3:-24}"
levels="$(grep -c '"templates/levels/' "$assets/configs/LevelsConfig.json")"
if [ "$rounds" -le "$levels" ]; then
  echo "memory.sh: $rounds rounds never revisit a level; the list has $levels, give more rounds" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$tessaroid" --assets "$assets" --headless --autoplay --rounds "$rounds" --seed 1 --report-memory \
  --prefs "$work/prefs.sqlite" 2>/dev/null | grep '^Memory after round' > "$work/memory.txt"
cat "$work/memory.txt"
awk -v first="$levels" -v last="$rounds" '
  { sub(",", "", $6); resident[$4 + 0] = $6; peak = $9 }
  END {
    growth = resident[first] > 0 ? (resident[last] - resident[first]) / resident[first] * 100 : 0
    printf "peak resident %.1f MB; resident after round %d (every level seen once) %.1f MB, after round %d %.1f MB (%+.1f %% over %d rounds of levels seen before)\n",
           peak, first, resident[first], last, resident[last], growth, last - first
  }' "$work/memory.txt"
