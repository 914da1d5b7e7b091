#!/usr/bin/env bash
# Runs one fuzz target for a while:  tools/fuzz/run.sh assets|vox|prefs SECONDS [JOBS]
# Builds the targets with clang (libFuzzer, AddressSanitizer, UBSan) in build/fuzz, seeds the
# corpus from the shipped assets, and leaves what it finds in build/fuzz/artifacts/TARGET.
# A crash or hang ends the run with its input saved there; add it as a row of the regression
# tests (tests/platform/assets/DamagedAssetTests.cpp, tests/platform/voxel/VoxReaderDamageTests.cpp,
# tests/platform/prefs/PrefsDamagedFileTests.cpp).
set -euo pipefail
cd "$(dirname "$0")/../.."
target="${1:-}"
seconds="${2:-}"
jobs="${3:-1}"
case "$target" in assets|vox|prefs) ;; *) echo "usage: tools/fuzz/run.sh assets|vox|prefs SECONDS [JOBS]" >&2; exit 2 ;; esac
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "SECONDS must be a whole number of at least 1" >&2; exit 2; }
[[ "$jobs" =~ ^[1-3]$ ]] || { echo "JOBS is 1 to 3" >&2; exit 2; }
command -v clang++ > /dev/null || { echo "clang is needed: scripts/packages.txt lists it (apt-get install clang libclang-rt-14-dev)" >&2; exit 2; }

build=build/fuzz
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAROID_DEVELOPMENT=ON \
        -DTESSAROID_FUZZ=ON > /dev/null
fi
ninja -C "$build" -j3 "fuzz_$target"

corpus="$build/corpus/$target"
seeds="$build/seeds/$target"
artifacts="$build/artifacts/$target"
mkdir -p "$corpus" "$seeds" "$artifacts"
case "$target" in
    assets) find assets -name '*.json' -size -64k -exec cp {} "$seeds/" \; ;;
    vox) cp assets/models/*.vox "$seeds/" ;;
    prefs)
        # A store as the game writes it, with the game's own keys, and an empty file.
        rm -f "$seeds/game.sqlite"
        sqlite3 "$seeds/game.sqlite" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN ('int','float','text')), value);
            INSERT INTO prefs VALUES ('Level', 'int', 5), ('Money', 'int', 1656), ('SoundEnabled', 'int', 1), ('BucketLevel', 'int', 2),
            ('Volume', 'float', 0.5), ('Name', 'text', 'player');"
        : > "$seeds/empty.sqlite" ;;
esac

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Saves are written at every run: on a memory-backed folder that costs no disk syncs.
if [ "$target" = prefs ] && [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export TESSAROID_FUZZ_ASSETS="$PWD/assets"
flags=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
       -artifact_prefix="$artifacts/")
if [ "$jobs" -gt 1 ]; then flags+=(-jobs="$jobs" -workers="$jobs"); fi
exec "$build/tools/fuzz/fuzz_$target" "${flags[@]}" "$corpus" "$seeds"
