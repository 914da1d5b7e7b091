#!/usr/bin/env bash
# Resident memory of a headless ten-round autoplay: the peak, and the growth from the end of round 2
# to the end of round 10.
#   bench/memory.sh [TESSAROID [ASSETS_DIR [ROUNDS]]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tessaroid="${1:-$root/build/app/tessaroid}"
assets="${2:-$root/assets}"
rounds="${3:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$tessaroid" --assets "$assets" --headless --autoplay --rounds "$rounds" --seed 1 --report-memory \
  --prefs "$work/prefs.sqlite" 2>/dev/null | grep '^Memory after round' > "$work/memory.txt"
cat "$work/memory.txt"
awk -v last="$rounds" '
  { sub(",", "", $6); resident[$4 + 0] = $6; peak = $9 }
  END {
    growth = resident[2] > 0 ? (resident[last] - resident[2]) / resident[2] * 100 : 0
    printf "peak resident %.1f MB; resident after round 2 %.1f MB, after round %d %.1f MB (%+.1f %%)\n",
           peak, resident[2], last, resident[last], growth
  }' "$work/memory.txt"
