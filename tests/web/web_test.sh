#!/usr/bin/env bash
# The web build from scratch to a played page: builds it with scripts/web.sh (the libraries it
# links are built once and kept under build/web/deps), then plays it in headless Chromium
# (tests/web/browser_test.py). Prints how long each part took.
#   web_test.sh PATH_TO_SCREENSHOT_CHECK OUT_DIR [browser_test.py options...]
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$1"
out="$2"
shift 2
start=$SECONDS
bash "$root/scripts/web.sh" --build-only || { echo "FAIL: the web build did not build"; exit 1; }
built=$SECONDS
echo "web build: $((built - start)) s"
status=0
python3 "$root/tests/web/browser_test.py" "$root/build/web/game/app" "$check" "$out" "$@" || status=1
echo "browser test: $((SECONDS - built)) s; the web step took $((SECONDS - start)) s in all"
exit "$status"
