#!/usr/bin/env bash
# The asset check passes on the shipped assets, and fails, naming the file, on a truncated file and
# on a misspelt field; --fix writes validated values back.
#   check_assets.sh PATH_TO_TESSAROID ASSETS_DIR
set -euo pipefail
tessaroid="$1"
shipped="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$tessaroid" --assets "$shipped" --check-assets || fail "the shipped assets do not pass the check"

copy() { rm -rf "$work/assets"; cp -r "$shipped" "$work/assets"; }

copy
head -c 40 "$shipped/configs/CoreConfig.json" > "$work/assets/configs/CoreConfig.json"
if "$tessaroid" --assets "$work/assets" --check-assets > "$work/out.txt" 2>&1; then fail "a truncated file passed"; fi
grep -q 'configs/CoreConfig.json' "$work/out.txt" || fail "the truncated file is not named"

copy
sed -i 's/"bucketSpeed"/"bucketSped"/' "$work/assets/configs/CoreConfig.json"
if "$tessaroid" --assets "$work/assets" --check-assets > "$work/out.txt" 2>&1; then fail "a misspelt field passed"; fi
grep -q "configs/CoreConfig.json: field 'bucketSped'" "$work/out.txt" || fail "the misspelt field is not named"

copy
sed -i 's/"WinsInARowToIncreaseDifficulty": [0-9]*/"WinsInARowToIncreaseDifficulty": 0/' "$work/assets/configs/DynamicDifficultyConfig.json"
if "$tessaroid" --assets "$work/assets" --check-assets > "$work/out.txt" 2>&1; then fail "a value out of range passed"; fi
"$tessaroid" --assets "$work/assets" --check-assets --fix > /dev/null 2>&1 || fail "--fix did not succeed"
grep -q '"WinsInARowToIncreaseDifficulty": 1' "$work/assets/configs/DynamicDifficultyConfig.json" || fail "--fix did not write 1 back"
"$tessaroid" --assets "$work/assets" --check-assets > /dev/null 2>&1 || fail "the fixed assets do not pass"
echo "asset check passed"
