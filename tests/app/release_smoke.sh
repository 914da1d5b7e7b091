#!/usr/bin/env bash
# The release build: it plays headless and saves, its log goes quiet once the start-up has set the
# app's parameters, and the asset check still reports a damaged file by name.
#   release_smoke.sh PATH_TO_TESSAROID ASSETS_DIR
set -euo pipefail
tessaroid="$1"
shipped="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (release): $*"; exit 1; }

"$tessaroid" --assets "$shipped" --headless --autoplay --frames 600 --prefs "$work/prefs.sqlite" > "$work/run.txt" 2>&1 \
  || fail "a headless run exited with $? ($(tail -3 "$work/run.txt"))"
[ -s "$work/prefs.sqlite" ] || fail "the headless run saved nothing"
if grep -q '^\[info\]\|^\[warning\]' "$work/run.txt"; then fail "the log was not switched off: $(head -3 "$work/run.txt")"; fi

bash "$(dirname "$0")/check_assets.sh" "$tessaroid" "$shipped" > "$work/check.txt" 2>&1 || fail "$(tail -3 "$work/check.txt")"
echo "release build checks passed"
