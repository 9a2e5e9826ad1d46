#!/usr/bin/env bash
# Runs the game headless from each save fixture of bench/fixtures (fresh, mid, full) and writes the --state of
# each run to OUT_DIR/<fixture>.json, with the timing fields blanked so that two trees can be compared with diff.
#   tools/fixture_states.sh BUILD_DIR OUT_DIR [SECONDS] [SEED]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build folder}"; out="${2:?output folder}"; seconds="${3:-600}"; seed="${4:-7}"
mkdir -p "$out"
for fixture in fresh mid full; do
    save="$(mktemp -d)"
    if [[ -f "$here/bench/fixtures/$fixture/prefs.json" ]]; then
        cp "$here/bench/fixtures/$fixture/prefs.json" "$save/"
    fi
    "$build/yolkworks" --headless --seconds "$seconds" --seed "$seed" --save-dir "$save" \
        --state "$out/$fixture.raw.json" 2>"$out/$fixture.log" >/dev/null
    python3 - "$out/$fixture.raw.json" "$out/$fixture.json" <<'PY'
import json, sys
TIMING = {"wallSeconds", "startupMs", "firstFrameMs", "firstPictureMs", "frameMsMedian", "frameMsP95", "wallTime"}
def blank(v):
    if isinstance(v, dict):
        return {k: ("-" if k in TIMING or k.endswith("Ms") else blank(x)) for k, x in v.items()}
    if isinstance(v, list):
        return [blank(x) for x in v]
    return v
state = blank(json.load(open(sys.argv[1])))
state.pop("log", None)
state.pop("saveDir", None)
json.dump(state, open(sys.argv[2], "w"), indent=1, sort_keys=True)
PY
    rm -rf "$save"
    echo "$fixture: $(python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print('time', s.get('time'), 'gold', s.get('gold'), 'log', s.get('log'))" "$out/$fixture.raw.json")"
done
