#!/usr/bin/env bash
# Start-up: wall time from process start to the main menu fully visible (the loading screen and the
# fades over the menu gone), over several runs; headless, or with --window in a window (which needs
# a display: prefix tests/render/with_display.sh without one).
#   bench/startup.sh [--window] [TESSAROID [ASSETS_DIR [RUNS]]]
set -euo pipefail
mode=(--headless)
where="headless"
if [ "${1:-}" = "--window" ]; then
  mode=()
  where="in a window"
  shift
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
tessaroid="${1:-$root/build/app/tessaroid}"
assets="${2:-$root/assets}"
runs="${3:-21}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for _ in $(seq "$runs"); do
  rm -f "$work/prefs.sqlite"
  "$tessaroid" --assets "$assets" "${mode[@]}" --report-startup --prefs "$work/prefs.sqlite" 2>/dev/null |
    sed -n 's/^Main menu shown after \([0-9.]*\) ms.*/\1/p' >> "$work/times.txt"
done
[ "$(wc -l < "$work/times.txt")" -eq "$runs" ] || { echo "some runs did not report the main menu"; exit 1; }
sort -n "$work/times.txt" | awk -v runs="$runs" -v where="$where" '
  { t[NR] = $1 }
  END { printf "start-up to the main menu fully shown, %s, over %d runs: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n",
               where, runs, t[int((NR + 1) / 2)], t[1], t[NR] }'
