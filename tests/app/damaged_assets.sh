#!/usr/bin/env bash
# Damaged assets, one case a row: the asset check must end (no crash, no hang), fail, and say what
# is wrong in one line naming the file; the rest of the assets still load.
#   damaged_assets.sh PATH_TO_TESSAROID ASSETS_DIR
set -uo pipefail
tessaroid="$1"
shipped="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$case]: $*"; failures=$((failures + 1)); }

a="$work/assets"
copy() { rm -rf "$a"; cp -r "$shipped" "$a"; }
# Replaces the JSON value at a path (python keys: a list of keys and indices) in a file.
set_json() { # FILE PYTHON_EXPR_ON_d
    python3 - "$a/$1" "$2" <<'PY'
import json, sys
path, expr = sys.argv[1], sys.argv[2]
d = json.load(open(path))
exec(expr)
json.dump(d, open(path, "w"), indent=1)
PY
}
vox_without_voxels() { # FILE
    python3 - "$1" <<'PY'
import struct, sys
size = b"SIZE" + struct.pack("<ii", 12, 0) + struct.pack("<iii", 2, 2, 2)
xyzi = b"XYZI" + struct.pack("<ii", 4, 0) + struct.pack("<i", 0)
main = b"MAIN" + struct.pack("<ii", 0, len(size) + len(xyzi)) + size + xyzi
open(sys.argv[1], "wb").write(b"VOX " + struct.pack("<i", 150) + main)
PY
}
deep_children() { # FILE DEPTH
    python3 - "$1" "$2" <<'PY'
import sys
depth = int(sys.argv[2])
open(sys.argv[1], "w").write('{"name": "Deep", "children": [' * depth + '{"name": "Leaf"}' + ']}' * depth)
PY
}

# name | damage (shell, run in the copy) | text the one error line holds | most error lines
cases=(
  "deep children|deep_children \$a/templates/deep.json 30000|templates/deep.json: field '$(printf 'children[0].%.0s' $(seq 64) | sed 's/\.$//')': expected objects nested at most 64 deep|1"
  "name not a text|set_json templates/cube.json 'd[\"name\"] = 5'|templates/cube.json: field 'name': expected a text|1"
  "number too large for a double|sed -i 's/\"bucketSpeed\": [0-9.]*/\"bucketSpeed\": 1e400/' \$a/configs/CoreConfig.json|configs/CoreConfig.json: expected valid JSON|1"
  "number too large, reached through a field|sed -i 's/\"color\": \\[[0-9.]*/\"color\": [1e400/' \$a/materials/box_day.json|materials/box_day.json: expected valid JSON|1"
  "link in a loop|ln -s loop.json \$a/configs/loop.json|configs/loop.json: expected a link that can be followed|1"
  "link out of the folder|ln -s /etc/hostname \$a/configs/out.json|configs/out.json: expected a link inside the assets folder, but it leads out of it|1"
  "template nesting itself through another|set_json templates/spawner.json 'd.setdefault(\"children\", []).append({\"template\": \"templates/levels/level04.json\"})'|is a cycle|1"
  "FIFO in place of an asset|rm \$a/configs/DevConfig.json; mkfifo \$a/configs/DevConfig.json|configs/DevConfig.json: expected a regular file, but it is a FIFO|1"
  "model without voxels|vox_without_voxels \$a/models/level01_1_heart.vox|models/level01_1_heart.vox: expected a model with at least one voxel|2"
  "real too large for a float|sed -i 's/\"bucketSpeed\": [0-9.]*/\"bucketSpeed\": 1e308/' \$a/configs/CoreConfig.json|configs/CoreConfig.json: field 'bucketSpeed': expected a finite number|1"
  "integer too large for its field|sed -i 's/\"rewardPerLvl\": [0-9]*/\"rewardPerLvl\": 18446744073709551615/' \$a/configs/CoreConfig.json|configs/CoreConfig.json: field 'rewardPerLvl': expected an integer in range|1"
  "model path that is absolute|sed -i 's#\"model\": \"models/level02_1_mushroom.vox\"#\"model\": \"/etc/passwd\"#' \$a/templates/levels/level02.json|templates/levels/level02.json: object 'Level02/Target1/Voxels': field 'model': expected a path inside the assets folder|1"
  "model path that leaves the folder|sed -i 's#\"model\": \"models/level02_1_mushroom.vox\"#\"model\": \"../x.vox\"#' \$a/templates/levels/level02.json|leaves it|1"
  "model path to a missing file|sed -i 's#\"model\": \"models/level02_1_mushroom.vox\"#\"model\": \"models/none.vox\"#' \$a/templates/levels/level02.json|templates/levels/level02.json: object|1"
  "model path with a NUL|sed -i 's#\"model\": \"models/level02_1_mushroom.vox\"#\"model\": \"models/a\\\\u0000.vox\"#' \$a/templates/levels/level02.json|without NUL characters|1"
  "null entry in the level list|set_json configs/LevelsConfig.json 'd[\"fields\"][\"Levels\"][1] = None'|configs/LevelsConfig.json: field 'Levels[1]': expected an asset path|1"
  "empty entry in the level list|set_json configs/LevelsConfig.json 'd[\"fields\"][\"Levels\"][1] = \"\"'|configs/LevelsConfig.json: field 'Levels[1]': expected an asset path, but it is empty|1"
  "level entry naming a missing file|set_json configs/LevelsConfig.json 'd[\"fields\"][\"Levels\"][2] = \"templates/levels/none.json\"'|configs/LevelsConfig.json: field 'Levels[2]': expected an existing asset|1"
  "reversed interval|set_json configs/LevelsConfig.json 'd[\"fields\"][\"Interval\"] = {\"x\": 5, \"y\": 2}'|configs/LevelsConfig.json: field 'Interval': the first level comes before the last|0"
  "negative bucket price|set_json configs/CoreConfig.json 'd[\"fields\"][\"bucketSizePrices\"][0] = -5'|configs/CoreConfig.json: field 'bucketSizePrices': a price is at least 0|0"
)

for row in "${cases[@]}"; do
    IFS='|' read -r case damage expected most <<<"$row"
    copy
    eval "$damage" || { fail "the damage could not be made"; continue; }
    timeout 60 "$tessaroid" --assets "$a" --check-assets > "$work/out.txt" 2>&1
    status=$?
    if [ "$status" -eq 124 ]; then fail "the check hung"; continue; fi
    if [ "$status" -eq 0 ]; then fail "the check passed"; fi
    if [ "$status" -ge 128 ] || grep -q 'Sanitizer\|terminate called\|Aborted' "$work/out.txt"; then
        fail "the check crashed (status $status)"; sed -n 1,20p "$work/out.txt"; continue
    fi
    grep -qF -- "$expected" "$work/out.txt" || { fail "no line says: $expected"; sed -n 1,12p "$work/out.txt"; }
    errors=$(grep -c '^\[Error\]\|^Error\|\[Assets\]' "$work/out.txt" | head -1)
    errors=$(grep -v 'would be corrected' "$work/out.txt" | grep -c '\[Assets\]')
    if [ "$errors" -gt "$most" ]; then fail "$errors error lines for one problem (at most $most)"; grep '\[Assets\]' "$work/out.txt" | head -8; fi
done

# The walk of the folder survives a folder it cannot read... and an empty folder is no success.
case="empty folder"
mkdir -p "$work/empty"
if timeout 60 "$tessaroid" --assets "$work/empty" --check-assets > "$work/out.txt" 2>&1; then fail "the check passed"; fi
grep -q 'holds none' "$work/out.txt" || fail "the empty folder is not named"

# --fix replaces the file by a rename (a crash mid-write leaves the old file whole) with a file
# that reads back.
case="fix by rename"
copy
set_json configs/LevelsConfig.json 'd["fields"]["Interval"] = {"x": 5, "y": 2}'
before=$(stat -c %i "$a/configs/LevelsConfig.json")
timeout 60 "$tessaroid" --assets "$a" --check-assets --fix > "$work/out.txt" 2>&1 || fail "--fix did not succeed"
after=$(stat -c %i "$a/configs/LevelsConfig.json")
[ "$before" != "$after" ] || fail "the file was rewritten in place"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["fields"]["Interval"] == {"x": 2, "y": 5}, d["fields"]["Interval"]' \
    "$a/configs/LevelsConfig.json" || fail "the corrected interval was not written"
ls -a "$a/configs" | grep -q '\.fix-' && fail "a temporary file was left behind"

# --fix never writes what a damaged value would blow up: a value nested 10,000 deep, written back
# indented, would grow the file ten-thousandfold.
case="fix of a file with a deeply nested value"
copy
python3 - "$a/configs/LevelsConfig.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
d["fields"]["Interval"] = {"x": 5, "y": 2}
text = json.dumps(d).replace('"LevelSpawnPosition"', '"Deep": ' + "[" * 10000 + "]" * 10000 + ', "LevelSpawnPosition"')
open(sys.argv[1], "w").write(text)
PY
before=$(stat -c %s "$a/configs/LevelsConfig.json")
timeout 60 "$tessaroid" --assets "$a" --check-assets --fix > "$work/out.txt" 2>&1 && fail "--fix passed on a damaged file"
[ "$(stat -c %s "$a/configs/LevelsConfig.json")" = "$before" ] || fail "the damaged file was rewritten"
grep -q 'could not write the corrected values back' "$work/out.txt" || fail "no line says it was not written"

[ "$failures" -eq 0 ] || { echo "$failures damaged-asset case(s) failed"; exit 1; }
echo "damaged assets: every case reported"
