#!/usr/bin/env bash
# Renders the README's three pictures from seeded saves, headless, so that they can be made again after any
# change of the look or the layout:
#   fresh.png  a new factory just after the tutorial's first step (the camera has followed the first egg)
#   mid.png    a mid game (bench/fixtures/mid): the processing hall with its first machine and first product line
#   full.png   the fully built factory (bench/fixtures/full), zoomed out over the egg white product hall, between
#              the processing hall and the egg yolk product hall
#   phone.png  the mid game on a tall phone (390 x 844 points at twice the pixels, with a notch and a home bar)
# Usage: tools/readme_pictures.sh [BUILD_DIR] [OUT_DIR]   (defaults: build/default docs/pictures)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/default}"; out="${2:-$here/docs/pictures}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# picture NAME FIXTURE SECONDS SCRIPT [OPTION...]: runs the game from the fixture's save (none for "fresh") with
# seed 7 and any further options of the game (a screen size, say).
picture() {
    local name="$1" fixture="$2" seconds="$3" script="$4"
    shift 4
    mkdir -p "$work/$name"
    if [[ "$fixture" != fresh ]]; then
        cp "$here/bench/fixtures/$fixture/prefs.json" "$work/$name/"
    fi
    printf '%s\n' "$script" > "$work/$name.txt"
    "$build/yolkworks" --headless --seconds "$seconds" --seed 7 --save-dir "$work/$name" \
        --script "$work/$name.txt" --state "$work/$name.json" --screenshot "$out/$name.png" "$@" > /dev/null \
        2> "$work/$name.log"
    python3 - "$work/$name.json" "$name" <<'PY'
import json, sys
state, name = json.load(open(sys.argv[1])), sys.argv[2]
if name == "fresh" and state["tutorial"] < 1:
    sys.exit("fresh.png: the tutorial's first step has not ended yet; give the run more seconds")
camera = state["camera"]
print("%s.png: camera at (%.1f, %.1f), size %g, tutorial step %d" % (
    name, camera["position"][0], camera["position"][2], camera["orthographicSize"], state["tutorial"]))
PY
}

# The first chicken leaves its roost, arm 1 catches it, and the camera follows its first egg to the egg box.
picture fresh fresh 14 "wait 14"
# One notch out, then across to the east: the processing machine and the protein powder line beside it.
picture mid mid 12 "wait 8
wheel 1
wait 0.5
drag 700 700 100 525 0.5
drag 700 700 100 525 0.5
wait 2"
# All the way out, then across to the egg white product hall.
picture full full 14 "wait 8
wheel 4
wait 0.5
drag 700 600 50 800 0.5
wait 0.5
drag 700 600 250 650 0.5
wait 0.5
drag 700 600 300 600 0.5
wait 3"
# The mid game on a phone: the bars sit inside the notch and the home bar, and more of the factory shows between.
picture phone mid 12 "wait 12" --size 780x1688 --safe-area 94,0,68,0
