#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the libraries the web build links from
# Debian's source packages (once, kept under build/web/deps), builds the game for the web into
# build/web/game and serves the page on 127.0.0.1, printing its address.
#   scripts/web.sh [--build-only] [--port N]
# TESSAROID_JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
serve=1
port=8018
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    --port=*) port="${1#--port=}" ;;
    -h | --help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "scripts/web.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in '' | *[!0-9]*) echo "scripts/web.sh: the port must be a number, not '$port'" >&2; exit 2 ;; esac

tessaroid_install_packages "$tessaroid_root/scripts/packages.txt" "$tessaroid_root/scripts/packages-web.txt"
# The toolchain's JavaScript tools load Debian's node modules (acorn) from here.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
web="$tessaroid_root/build/web"
jobs="${TESSAROID_JOBS:-$(nproc 2>/dev/null || echo 2)}"
start=$SECONDS
TESSAROID_JOBS="$jobs" bash "$tessaroid_root/scripts/web/build_deps.sh" "$web/deps"

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$web/game/CMakeCache.txt" ]; then
  echo "Configuring the web build in build/web/game"
  emcmake cmake -S "$tessaroid_root" -B "$web/game" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DTESSAROID_DEVELOPMENT=OFF -DTESSAROID_WEB_DEPS="$web/deps/prefix" > "$web/game-configure.log" 2>&1 \
    || { tail -20 "$web/game-configure.log"; echo "configuring the web build failed; see build/web/game-configure.log" >&2; exit 1; }
fi
echo "Building the game for the web"
cmake --build "$web/game" --target tessaroid --parallel "$jobs"
echo "The web build took $((SECONDS - start)) s."
site="$web/game/app"
for file in index.html tessaroid.js tessaroid.wasm tessaroid.data; do
  [ -f "$site/$file" ] || { echo "the web build made no $file" >&2; exit 1; }
done
[ "$serve" = 1 ] || exit 0
echo "Serving the game at http://127.0.0.1:$port/ (Ctrl+C stops)"
cd "$site"
exec python3 -m http.server --bind 127.0.0.1 "$port"
