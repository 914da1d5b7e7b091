#!/usr/bin/env bash
# Builds the libraries the web build links, from Debian's source packages, once: each library
# is installed into DEPS_DIR/prefix and marked done there, so a second run reuses it.
#   build_deps.sh DEPS_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$1"
deps="$(cd "$1" && pwd)"
prefix="$deps/prefix"
jobs="${TESSAROID_JOBS:-$(nproc 2>/dev/null || echo 2)}"
mkdir -p "$prefix/lib" "$prefix/include" "$deps/build"

done_mark() { echo "$prefix/.built-$1"; }

source_dir() {
  local dir
  dir=$(ls -d "$deps/src/$1"-[0-9]*/ 2>/dev/null | head -1)
  [ -n "$dir" ] || { echo "the source package $1 is missing under $deps/src" >&2; return 1; }
  echo "${dir%/}"
}

# emcmake configure, build and install of a CMake source tree into the prefix.
cmake_library() {
  local name="$1" src="$2"; shift 2
  local generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  emcmake cmake -S "$src" -B "$deps/build/$name" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$deps/build/$name.configure.log" 2>&1 \
    || { echo "configuring $name failed; see $deps/build/$name.configure.log" >&2; return 1; }
  cmake --build "$deps/build/$name" --parallel "$jobs" > "$deps/build/$name.build.log" 2>&1 \
    && cmake --install "$deps/build/$name" >> "$deps/build/$name.build.log" 2>&1 \
    || { echo "building $name failed; see $deps/build/$name.build.log" >&2; return 1; }
}

build_bullet() {
  cmake_library bullet "$(source_dir bullet)" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
}

build_sdl2() {
  cmake_library sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_sdl2_mixer() {
  cmake_library sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

# SQLite's source package holds its sources, not the single-file amalgamation: the amalgamation is
# generated natively (it needs tclsh), then compiled for the web.
build_sqlite() {
  local src out="$deps/build/sqlite"
  src="$(source_dir sqlite3)"
  mkdir -p "$out"
  if [ ! -f "$out/sqlite3.c" ]; then
    (cd "$out" && "$src/configure" --disable-tcl > configure.log 2>&1 && make sqlite3.c > amalgamation.log 2>&1) \
      || { echo "generating the SQLite amalgamation failed; see $out" >&2; return 1; }
  fi
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$prefix/include/"
}

# The header-only libraries come from their Debian -dev packages, copied so the web build sees
# them without the host's C library headers next to them.
build_headers() {
  local dir
  for dir in nlohmann glm fmt CLI stb; do
    rm -rf "$prefix/include/$dir"
    cp -r "/usr/include/$dir" "$prefix/include/$dir"
  done
}

# stb's Debian package ships its implementation compiled for the host; the web build compiles the
# three parts the engine uses from the same headers.
build_stb() {
  local out="$deps/build/stb"
  mkdir -p "$out"
  cat > "$out/stb.c" <<'SRC'
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
SRC
  emcc -O2 -I"$prefix/include" -c "$out/stb.c" -o "$out/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$out/stb.o"
}

bash "$here/fetch_sources.sh" "$deps" bullet libsdl2 libsdl2-mixer sqlite3
for library in headers bullet sdl2 sdl2_mixer sqlite stb; do
  [ -f "$(done_mark "$library")" ] && continue
  echo "Building $library for the web (once; kept in $(basename "$deps")/prefix)"
  start=$SECONDS
  "build_$library"
  touch "$(done_mark "$library")"
  echo "  $library built in $((SECONDS - start)) s"
done
