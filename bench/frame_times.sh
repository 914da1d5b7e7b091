#!/usr/bin/env bash
# Frame times of a round in a window, back to back (no pacing, no vertical sync), so each frame's
# time is its own work: level 1 and the stress level, played by the built-in player, over the first
# FRAMES frames of the run (the start-up and the menu are not counted). Needs a display: prefix
# tests/render/with_display.sh without one.
#   bench/frame_times.sh [TESSAROID [ASSETS_DIR [FRAMES]]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tessaroid="${1:-$root/build/app/tessaroid}"
assets="${2:-$root/assets}"
frames="${3:-1500}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The stress level is not in the shipped level list: a copy of the assets names it at the end.
cp -r "$assets" "$work/assets"
python3 - "$work/assets/configs/LevelsConfig.json" <<'PY'
import json, sys
path = sys.argv[1]
config = json.load(open(path))
config["fields"]["Levels"].append("templates/levels/stress.json")
json.dump(config, open(path, "w"), indent=2)
PY
for level in level01 stress; do
  line="$("$tessaroid" --assets "$work/assets" --autoplay --seed 7 --level "$level" --frames "$frames" \
    --prefs "$work/$level.sqlite" --report-frame-times 2>/dev/null | sed -n 's/^Frame times of the round in play //p')"
  [ -n "$line" ] || { echo "$level: the run reported no frame times"; exit 1; }
  echo "$level: $line"
done
