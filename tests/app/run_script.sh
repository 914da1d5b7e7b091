#!/usr/bin/env bash
# The scripts a developer runs by hand: ./run hands the game the repository's assets folder unless
# the caller names one, and every script the README tells to run can be run as it is written.
#   run_script.sh REPOSITORY_ROOT
set -euo pipefail
root="$1"
fail() { echo "FAIL: $*"; exit 1; }
source "$root/scripts/setup.sh"

check_args() {
  local expected="$1"; shift
  tessaroid_game_args "$@"
  local got="${tessaroid_args[*]}"
  got="${got//$tessaroid_root/ROOT}"
  [ "$got" = "$expected" ] || fail "arguments ($*) became \"$got\", expected \"$expected\""
}
check_args "--assets ROOT/assets"
check_args "--assets ROOT/assets --headless --frames 10" --headless --frames 10
check_args "--headless --assets /elsewhere" --headless --assets /elsewhere
check_args "--assets=/elsewhere --autoplay" --assets=/elsewhere --autoplay
check_args "--assets ROOT/assets --assets-check" --assets-check
check_args "--assets ROOT/assets --prefs a b.sqlite" --prefs "a b.sqlite"
tessaroid_game_args --prefs "a b.sqlite"
[ "${#tessaroid_args[@]}" = 4 ] || fail "a spaced argument was split"

for script in run test scripts/setup.sh tests/render/with_display.sh bench/startup.sh bench/memory.sh; do
  [ -x "$root/$script" ] || fail "$script cannot be run as the README writes it: it lacks its run bit"
done
echo "run script checks passed"
