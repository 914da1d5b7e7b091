#!/usr/bin/env bash
# Shared set-up of ./run and ./test: makes sure the Debian packages are present,
# then configures and builds one build tree. Sourced, not executed.
#   tessaroid_build BUILD_DIR [extra cmake arguments...]
#   tessaroid_build_target BUILD_DIR TARGET [extra cmake arguments...]
#   tessaroid_game_args [game arguments...]
#   tessaroid_install_packages [LIST...]   (default: scripts/packages.txt; the web build adds
#                                           scripts/packages-web.txt)

tessaroid_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

tessaroid_missing_packages() {
  local pkg list missing=()
  for list in "$@"; do
    while read -r pkg; do
      [ -z "$pkg" ] && continue
      if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
      fi
    done < "$list"
  done
  printf '%s\n' "${missing[@]}"
}

tessaroid_install_packages() {
  local missing lists=("$@")
  [ ${#lists[@]} -eq 0 ] && lists=("$tessaroid_root/scripts/packages.txt")
  missing=$(tessaroid_missing_packages "${lists[@]}" | tr '\n' ' ')
  missing="${missing%% }"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Run this once, then try again:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing"
    return 1
  fi
  echo "Installing Debian packages: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends $missing >/dev/null || {
    echo "apt-get could not install: $missing"
    return 1
  }
}

tessaroid_build() {
  tessaroid_build_target "$1" all "${@:2}"
}

# Configures BUILD_DIR once, then builds TARGET in it.
#   tessaroid_build_target BUILD_DIR TARGET [extra cmake arguments...]
tessaroid_build_target() {
  local dir="$1" target="$2"; shift 2
  local generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$tessaroid_root" -B "$dir" "${generator[@]}" "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" --target "$target" --parallel "$(nproc 2>/dev/null || echo 2)" || return 1
}

# The game's arguments in the array tessaroid_args: the caller's, after the repository's assets
# folder unless the caller chose one (the game takes --assets once).
#   tessaroid_game_args [game arguments...]
tessaroid_game_args() {
  local arg
  tessaroid_args=("$@")
  for arg in "$@"; do
    case "$arg" in
      --assets | --assets=*) return 0 ;;
    esac
  done
  tessaroid_args=(--assets "$tessaroid_root/assets" "$@")
}
