#!/usr/bin/env bash
# Records the committed replays of tests/driver/replays again, each from its script (NAME.script) and its save
# (bench/fixtures/NAME, none for fresh), headless with seed 7. CI replays them and fails on any difference, so a
# change that alters what the game does on purpose runs this and commits the new replays with it.
#   tools/record_replays.sh [BUILD_DIR]      (default build/default)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/default}"
replays="$here/tests/driver/replays"
for script in "$replays"/*.script; do
    name="$(basename "$script" .script)"
    save="$(mktemp -d)"
    if [[ -f "$here/bench/fixtures/$name/prefs.json" ]]; then
        cp "$here/bench/fixtures/$name/prefs.json" "$save/"
    fi
    "$build/yolkworks" --headless --seed 7 --save-dir "$save" --script "$script" --record "$replays/$name.replay" \
        --state "$save/state.json" 2>"$save/log.txt" >/dev/null
    if grep -q '\[error\]' "$save/log.txt"; then
        echo "$name: the script logged errors:" >&2
        grep '\[error\]' "$save/log.txt" >&2
        rm -rf "$save"
        exit 1
    fi
    rm -rf "$save"
    echo "$name: $(grep -c '' "$replays/$name.replay") lines, $(grep '^digest' "$replays/$name.replay")"
done
