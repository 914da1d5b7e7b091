#!/usr/bin/env bash
# Clean development builds (configure and build, as ./run and ./test make them) of one or more source
# trees, timed in turn so that each round measures every tree under the same conditions:
#   bench/build_time.sh [--rounds N] [--jobs J] TREE [TREE...]
# For example, this tree against an older commit exported beside it:
#   git archive OLD_COMMIT | (mkdir -p ../old && tar -x -C ../old)
#   bench/build_time.sh --rounds 2 ../old .
# Each build goes to a fresh folder under ${TMPDIR:-/tmp}, removed afterwards. Prints one line per
# build: wall seconds, build steps and the compilers' CPU seconds.
set -euo pipefail
rounds=2
jobs=$(nproc 2>/dev/null || echo 2)
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: bench/build_time.sh [--rounds N] [--jobs J] TREE [TREE...]" >&2
  exit 2
fi
for tree in "$@"; do
  if [ ! -f "$tree/CMakeLists.txt" ]; then
    echo "bench/build_time.sh: \"$tree\" holds no CMakeLists.txt" >&2
    exit 2
  fi
done
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
work=$(mktemp -d "${TMPDIR:-/tmp}/build-time.XXXXXX")
trap 'rm -rf "$work"' EXIT
for round in $(seq 1 "$rounds"); do
  for tree in "$@"; do
    build="$work/build"
    rm -rf "$build"
    log="$work/log"
    TIMEFORMAT='%R %U %S'
    if ! { time (cmake -S "$tree" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAROID_DEVELOPMENT=ON &&
                 cmake --build "$build" --parallel "$jobs") > "$log" 2>&1; } 2> "$work/times"; then
      echo "round $round, $tree: the build failed:" >&2
      tail -20 "$log" >&2
      exit 1
    fi
    steps=$(grep -c '^\[' "$log" || true)
    awk -v round="$round" -v tree="$tree" -v steps="$steps" \
      '{ printf "round %d  %-30s wall %6.1f s  steps %4d  cpu %7.1f s\n", round, tree, $1, steps, $2 + $3 }' "$work/times"
  done
done
