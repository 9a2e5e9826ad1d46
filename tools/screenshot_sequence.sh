#!/usr/bin/env bash
# Pictures of one headless run a fixed time apart, to look at motion: the run is deterministic, so each
# picture is the same run (seed 7, the same save fixture and script) stopped and drawn at START, START + STEP,
# ... into OUT_DIR/frame_NN.png, four runs at a time.
#   tools/screenshot_sequence.sh BUILD_DIR OUT_DIR START COUNT [STEP] [FIXTURE] [SCRIPT]
# FIXTURE is a folder of bench/fixtures (fresh, mid, full); SCRIPT a --script file whose actions end before START.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build folder}"; out="${2:?output folder}"; start="${3:?first time}"; count="${4:?pictures}"
step="${5:-0.1}"; fixture="${6:-mid}"; script="${7:-}"
mkdir -p "$out"
shoot() {
    local index="$1" seconds="$2" save
    save="$(mktemp -d)"
    if [[ -f "$here/bench/fixtures/$fixture/prefs.json" ]]; then
        cp "$here/bench/fixtures/$fixture/prefs.json" "$save/"
    fi
    local args=(--headless --seconds "$seconds" --seed 7 --save-dir "$save" --screenshot "$(printf '%s/frame_%02d.png' "$out" "$index")")
    if [[ -n "$script" ]]; then
        args+=(--script "$script")
    fi
    "$build/yolkworks" "${args[@]}" > /dev/null 2>&1
    rm -rf "$save"
}
for ((i = 0; i < count; i++)); do
    shoot "$i" "$(python3 -c "print(round($start + $i * $step, 4))")" &
    if (( (i + 1) % 4 == 0 )); then
        wait
    fi
done
wait
echo "$count pictures in $out, from $start s every $step s"
