#!/usr/bin/env bash
# Saved values the game cannot use, and saves that cannot be made: the game starts, says which key
# or file, keeps what the file held, and a headless run that lost its progress does not pass.
#   damaged_saves.sh PATH_TO_TESSAROID ASSETS_DIR
set -uo pipefail
tessaroid="$1"
assets="$2"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$case]: $*"; failures=$((failures + 1)); }
prefs="$work/prefs.sqlite"
value() { sqlite3 "$prefs" "SELECT value FROM prefs WHERE key='$1'"; }
fresh() { # KEY=VALUE ... as int entries
    rm -f "$work"/prefs.sqlite*
    local rows="('Money', 'int', 1656)"
    for pair in "$@"; do rows+=", ('${pair%%=*}', 'int', ${pair#*=})"; done
    sqlite3 "$prefs" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN ('int','float','text')), value);
        INSERT INTO prefs VALUES $rows;"
}
run() { timeout 120 "$tessaroid" --assets "$assets" --headless --prefs "$prefs" "$@" > "$work/out.txt" 2>&1; }

# key=stored value | value the game uses and saves back
cases=(
  "Level=-1|0"
  "Level=2147483647|2147483646"
  "BucketLevel=-1|0"
  "BucketLevel=1000000|"
  "RoundsPlayed=-5|0"
)
for row in "${cases[@]}"; do
    IFS='|' read -r pair expected <<<"$row"
    key="${pair%%=*}"
    case="$pair"
    fresh "$pair"
    run --frames 90
    status=$?
    [ "$status" -eq 0 ] || { fail "the run exited with $status"; sed -n 1,10p "$work/out.txt"; continue; }
    grep -q "\"$key\" is outside" "$work/out.txt" || fail "no warning names $key"
    [ "$(value Money)" = 1656 ] || fail "Money was not kept"
    if [ -n "$expected" ]; then [ "$(value "$key")" = "$expected" ] || fail "$key was saved as $(value "$key"), not $expected"; fi
done

case="BucketLevel past the price list"
fresh "BucketLevel=1000000"
run --frames 90
stored=$(value BucketLevel)
[ "$stored" -ge 0 ] && [ "$stored" -le 20 ] || fail "BucketLevel was saved as $stored"

case="one bad entry"
fresh "Level=5"
sqlite3 "$prefs" "INSERT INTO prefs VALUES ('WinsInARow', 'int', 'three')"
run --frames 60 || fail "the run exited with $?"
[ "$(value Level)" = 5 ] || fail "Level was not kept"
[ "$(value Money)" = 1656 ] || fail "Money was not kept"
grep -q "'WinsInARow'" "$work/out.txt" || fail "the bad entry is not named"
ls "$work" | grep -q 'prefs.sqlite.damaged-' || fail "the original was not kept aside"

case="--prefs naming a folder"
mkdir -p "$work/folder"; echo mine > "$work/folder/mine.txt"
timeout 60 "$tessaroid" --assets "$assets" --headless --frames 10 --prefs "$work/folder" > "$work/out.txt" 2>&1 && fail "the run passed"
[ -f "$work/folder/mine.txt" ] || fail "the folder was moved"
grep -q 'names the folder' "$work/out.txt" || fail "no message says so"

case="saves that cannot be written"
echo "a file" > "$work/blocker"
timeout 60 "$tessaroid" --assets "$assets" --headless --frames 90 --prefs "$work/blocker/prefs.sqlite" > "$work/out.txt" 2>&1
status=$?
[ "$status" -ne 0 ] && [ "$status" -lt 124 ] || fail "the run exited with $status"
[ "$(grep -c 'Progress will not be saved' "$work/out.txt")" = 1 ] || fail "the start did not say once that progress will not be saved"
[ "$(grep -c "Could not save" "$work/out.txt")" = 0 ] || fail "the failure was said again"

case="SIGHUP"
fresh "Level=3"
timeout 120 "$tessaroid" --assets "$assets" --headless --prefs "$prefs" > "$work/out.txt" 2>&1 &
pid=$!
sleep 3
kill -HUP "$pid"
wait "$pid"
status=$?
# Killed by the signal it would end with 129; quitting as asked, it shuts down and saves.
[ "$status" -eq 0 ] || fail "SIGHUP ended the run with $status"
[ "$(value SoundEnabled)" = 1 ] || fail "the game's values were not saved"
[ "$(value Level)" = 3 ] || fail "Level was not kept"

[ "$failures" -eq 0 ] || { echo "$failures damaged-saves case(s) failed"; exit 1; }
echo "damaged saves: every case handled"
