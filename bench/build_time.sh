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
    # Wall time of configure and build, and the CPU time of every process they ran.
    if ! python3 - "$tree" "$build" "$jobs" "$log" "$round" "${generator[@]}" <<'PY'
import resource, subprocess, sys, time
tree, build, jobs, log, round_ = sys.argv[1:6]
generator = sys.argv[6:]
start = time.monotonic()
with open(log, "w") as out:
    for command in (["cmake", "-S", tree, "-B", build, *generator, "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DTESSAROID_DEVELOPMENT=ON"],
                    ["cmake", "--build", build, "--parallel", jobs]):
        if subprocess.call(command, stdout=out, stderr=subprocess.STDOUT) != 0:
            sys.exit(1)
wall = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
steps = sum(1 for line in open(log, errors="replace") if line.startswith("["))
print(f"round {round_}  {tree:<30} wall {wall:6.1f} s  steps {steps:4d}  cpu {usage.ru_utime + usage.ru_stime:7.1f} s", flush=True)
PY
    then
      echo "round $round, $tree: the build failed:" >&2
      tail -20 "$log" >&2
      exit 1
    fi
  done
done
