#!/usr/bin/env bash
# The game in a window as a player sees it. A seeded run of the built-in player saves a picture
# every ten frames of its first round (and, in a second run, every frame around the round-end
# window, which the player leaves within a few frames); the checker finds the main menu, the round
# in play, the finished build and the round-end window among them and tests each by its pixels.
# Then: frame N of the same seed is the same picture in a run of its own, the three colour schemes
# look different, every cube colour of levels 1, 4 and 7 reads against the ground and the others, and without a display the game says so (a screenshot then fails, a plain run goes
# on headless); the same frame on OpenGL ES 3.0 is near-identical, and a notched phone
# (--device) keeps its interface inside the safe area. The chosen pictures are kept in OUT_DIR for people to look at.
#   screenshots.sh PATH_TO_TESSAROID ASSETS_DIR PATH_TO_SCREENSHOT_CHECK OUT_DIR
# Run it through tests/render/with_display.sh, which provides a virtual display. KEEP_WORK=1 keeps
# every picture taken (the folder is named in the log) instead of removing them.
set -euo pipefail
tessaroid="$1"
assets="$2"
check="$3"
out="$4"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "SKIPPED: no display to open a window on (install xvfb for a virtual one)"
  exit 0
fi
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] && echo "pictures kept in $work" || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
game() { "$tessaroid" --assets "$assets" --autoplay --seed 1 "$@"; }
# A preferences file that starts the game at a saved level.
prefs_at_level() {
  sqlite3 "$1" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);
                INSERT INTO prefs VALUES('Level', 'int', $2);"
}
mkdir -p "$out"

# 1. The first round, a picture every ten frames.
shots=()
for frame in $(seq 40 10 2000); do shots+=(--screenshot "$work/round/f$frame.png" --at-frame "$frame"); done
mkdir -p "$work/round"
# Runs the game; on a failure shows the end of its log and stops.
run_logged() {
  local log="$1"; shift
  local status=0
  game "$@" > "$log" 2>&1 || status=$?
  [ "$status" = 0 ] || { tail -5 "$log"; fail "the screenshot run exited with $status"; }
}
run_logged "$work/round.log" --prefs "$work/round.sqlite" "${shots[@]}"
check_round() { "$check" round "$out" $(ls "$work"/round/f*.png | sort -V) > "$work/check.txt"; }
if ! check_round && grep -q '^after-build:' "$work/check.txt"; then
  # The player continues from the round-end window within a few frames: look at every frame
  # between the last one that showed the finished build and the menu after it.
  read -r from to < <(sed -n 's/^after-build: //p' "$work/check.txt")
  shots=()
  for frame in $(seq $((from + 1)) $((to - 1))); do shots+=(--screenshot "$work/round/f$frame.png" --at-frame "$frame"); done
  if [ ${#shots[@]} -gt 0 ]; then
    run_logged "$work/closer.log" --prefs "$work/closer.sqlite" "${shots[@]}"
  fi
fi
check_round || { cat "$work/check.txt"; fail "the screens do not read as they should"; }
grep -v '^frame\|^after-build' "$work/check.txt"
frame_of() { sed -n "s/^$1: frame \([0-9]*\) .*/\1/p" "$work/check.txt"; }
play_frame="$(frame_of play)"

# 2. The same seed gives the same picture at the same frame, in a run that saves only it.
run_logged "$work/again.log" --prefs "$work/again.sqlite" --screenshot "$work/again.png" --at-frame "$play_frame"
cmp -s "$work/again.png" "$work/round/f$play_frame.png" || fail "frame $play_frame of seed 1 differs between two runs"
echo "ok: frame $play_frame of seed 1 is the same picture in a second run"

# 3. Levels 1, 4 and 7 show the three colour schemes (Day, Sunset, Night).
for level in 3 6; do
  prefs_at_level "$work/level$level.sqlite" "$level"
  run_logged "$work/level$level.log" --prefs "$work/level$level.sqlite" --screenshot "$work/level$level.png" --at-frame "$play_frame"
done
cp "$work/round/f$play_frame.png" "$out/scheme-level1.png"
cp "$work/level3.png" "$out/scheme-level4.png"
cp "$work/level6.png" "$out/scheme-level7.png"
"$check" differ "$out/scheme-level1.png" "$out/scheme-level4.png" "$out/scheme-level7.png" || fail "the colour schemes look alike"

# 3b. Mid-round in each scheme, every cube colour reads against the ground and the level's other colours.
for level in 1 4 7; do
  prefs_at_level "$work/colours$level.sqlite" "$((level - 1))"
  run_logged "$work/colours$level.log" --prefs "$work/colours$level.sqlite" --screenshot "$out/colours-level$level.png" --at-frame 900
  "$check" colours "$out/colours-level$level.png" $(python3 "$(dirname "$0")/level_colours.py" "$assets" "$level") > "$work/colours.txt" ||
    { cat "$work/colours.txt"; fail "the cube colours of level $level do not read"; }
  echo "ok: the cube colours of level $level read against the ground and each other:"
  grep -v '^ok' "$work/colours.txt" | sed 's/^/  /'
done

# 3c. Other window shapes: the menu and the round end at 1280 x 720 (landscape) and at the smallest
# window, 360 x 640, and the menu of the default portrait size, saved at the size asked for. Whether
# their texts and buttons lie apart is the layout test's (tests/game/UI/ScreenLayoutTests.cpp).
menu_frame="$(frame_of menu)"
roundend_frame="$(frame_of roundend)"
for size in 720x1280 1280x720 360x640; do
  run_logged "$work/shape$size.log" --prefs "$work/shape$size.sqlite" --window-size "$size" \
    --screenshot "$out/shape-$size-menu.png" --at-frame "$menu_frame" --screenshot "$out/shape-$size-roundend.png" --at-frame "$roundend_frame"
  for picture in "$out/shape-$size-menu.png" "$out/shape-$size-roundend.png"; do
    got="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$picture")"
    [ "$got" = "$size" ] || fail "$picture is $got, not $size"
  done
done
echo "ok: the menu and the round end saved at 720x1280, 1280x720 and 360x640"

# 4. The same frame on OpenGL ES 3.0, the context phones draw on: near-identical to the desktop's.
# Both run Mesa's rasteriser, so only the shader compilers' rounding may differ.
run_logged "$work/gles.log" --gles --prefs "$work/gles.sqlite" --screenshot "$out/play-gles.png" --at-frame "$play_frame"
grep -q 'OpenGL ES' "$work/gles.log" || fail "the --gles run did not say it draws on OpenGL ES"
cp "$work/round/f$play_frame.png" "$out/play-gl.png"
"$check" same "$out/play-gl.png" "$out/play-gles.png" 0.5 4 > "$work/same.txt" ||
  { cat "$work/same.txt"; fail "frame $play_frame differs between OpenGL 3.3 and OpenGL ES 3.0"; }
echo "ok: frame $play_frame on OpenGL ES 3.0 is near-identical to OpenGL 3.3 (mean at most 0.5, 99th percentile at most 4):"
grep -v '^ok' "$work/same.txt" | sed 's/^/  /'

# 5. A tall phone with a notch: the interface keeps inside the safe area, cut-outs show the scene.
phone=1080x2400@3
run_logged "$work/phone.log" --device "$phone" --prefs "$work/phone.sqlite" --screenshot "$out/phone-plain.png" --at-frame "$play_frame"
run_logged "$work/notch.log" --device "$phone,safe=0,120,1080,2160" --prefs "$work/notch.sqlite" \
  --screenshot "$out/phone-notched.png" --at-frame "$play_frame"
run_logged "$work/deeper.log" --device "$phone,safe=0,240,1080,1920" --prefs "$work/deeper.sqlite" \
  --screenshot "$work/phone-deeper.png" --at-frame "$play_frame"
"$check" safe-area "$out/phone-plain.png" "$out/phone-notched.png" "$work/phone-deeper.png" 120 120 > "$work/safe.txt" ||
  { cat "$work/safe.txt"; fail "the interface of the notched phone leaves its safe area"; }
echo "ok: on a 1080x2400 phone with 120-pixel cut-outs the interface keeps inside the safe area:"
grep -v '^ok' "$work/safe.txt" | sed 's/^/  /'
for bad in 1080x2400 1080x2400@3,safe=0,120,1080,2400 0x2400@3 1080x2400@3,safe=a,b,c,d; do
  status=0
  game --device "$bad" --prefs "$work/bad.sqlite" --frames 1 > /dev/null 2> "$work/bad.log" || status=$?
  [ "$status" = 2 ] || fail "--device $bad exited with $status, not 2"
  grep -q '^--device: expected a device as WIDTHxHEIGHT@DENSITY' "$work/bad.log" || fail "--device $bad did not say what is wrong"
done
echo "ok: a malformed --device is refused with its reason"

# 6. Without a display: a screenshot fails with a reason, a plain run says so once and plays headless.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$tessaroid" --assets "$assets" "$@"; }
if nodisplay --prefs "$work/none.sqlite" --screenshot "$work/none.png" --at-frame 5 > /dev/null 2> "$work/none.log"; then
  fail "a screenshot without a display exited 0"
fi
grep -q 'needs a window' "$work/none.log" || fail "a screenshot without a display did not say why it failed"
status=0
nodisplay --prefs "$work/none.sqlite" --frames 30 > /dev/null 2> "$work/headless.log" || status=$?
[ "$status" = 0 ] || fail "the run without a display exited with $status"
[ "$(grep -c 'No window' "$work/headless.log")" = 1 ] || fail "the run without a display should say so in one line"
echo "ok: without a display the screenshot fails with its reason and a plain run goes on headless"
echo "screenshot checks passed (pictures in $out)"
