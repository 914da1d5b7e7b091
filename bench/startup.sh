#!/usr/bin/env bash
# Headless start-up: wall time from process start to the main window shown, over several runs.
#   bench/startup.sh [TESSAROID [ASSETS_DIR [RUNS]]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tessaroid="${1:-$root/build/app/tessaroid}"
assets="${2:-$root/assets}"
runs="${3:-21}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for _ in $(seq "$runs"); do
  rm -f "$work/prefs.sqlite"
  "$tessaroid" --assets "$assets" --headless --report-startup --prefs "$work/prefs.sqlite" 2>/dev/null |
    sed -n 's/^Main menu shown after \([0-9.]*\) ms.*/\1/p' >> "$work/times.txt"
done
[ "$(wc -l < "$work/times.txt")" -eq "$runs" ] || { echo "some runs did not report the main menu"; exit 1; }
sort -n "$work/times.txt" | awk -v runs="$runs" '
  { t[NR] = $1 }
  END { printf "start-up to the main menu over %d runs: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n",
               runs, t[int((NR + 1) / 2)], t[1], t[NR] }'
