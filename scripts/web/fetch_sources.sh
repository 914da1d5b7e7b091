#!/usr/bin/env bash
# Fetches Debian source packages into a folder through an apt configuration of its own: the
# system's sources with their deb-src twins, and state and cache folders under the work folder,
# so the system's package lists stay as they are.
#   fetch_sources.sh WORK_DIR PACKAGE...
set -euo pipefail
mkdir -p "$1"
work="$(cd "$1" && pwd)"; shift
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$work/src"

# deb-src twins of the system's enabled deb lines, one-line and deb822 forms alike.
: > "$apt_dir/sources.list"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >> "$apt_dir/sources.list"
done
rm -f "$apt_dir/sources.list.d/"*.sources
for list in /etc/apt/sources.list.d/*.sources; do
  [ -f "$list" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$list" > "$apt_dir/sources.list.d/$(basename "$list")"
done

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State=$apt_dir/state"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)
if [ ! -f "$apt_dir/state/updated" ]; then
  echo "Reading the Debian source package lists (own apt state under $(basename "$work")/apt)"
  apt-get "${apt_options[@]}" update -q >/dev/null
  touch "$apt_dir/state/updated"
fi
cd "$work/src"
for package in "$@"; do
  [ -f "$package.fetched" ] && continue
  echo "Fetching the Debian source package $package"
  apt-get "${apt_options[@]}" source -q "$package" >/dev/null
  touch "$package.fetched"
done
