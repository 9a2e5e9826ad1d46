#!/usr/bin/env bash
# `make balance`: bots play the game headless for every strategy, with and without advertisements, for several
# seeds, one process per run over all cores; then tools/balance.py draws docs/balance/. With a BASE commit, that
# commit is built beside the working tree (scripts/balance-base.sh) and its runs are shown with these.
# Usage: scripts/balance.sh BUILD_DIR [BASE]
# Settings: BALANCE_SEEDS ("1 2 3"), BALANCE_HOURS (6, the game-time limit of a run), BALANCE_JOBS (all cores),
# BALANCE_FROM (a prefs.json to play from instead of a fresh save).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?build folder}"
base="${2:-}"
seeds="${BALANCE_SEEDS:-1 2 3}"
hours="${BALANCE_HOURS:-6}"
jobs="${BALANCE_JOBS:-$(nproc)}"
from=()
[ -n "${BALANCE_FROM:-}" ] && from=(--from "$BALANCE_FROM")
runs=build/balance/runs

scripts/setup-balance.sh
# The page needs Debian's matplotlib, installed for Debian's own interpreter.
python=/usr/bin/python3

sweep() {   # sweep EXE OUT_DIR: every run of the sweep, `jobs` at a time
  rm -rf "$2"
  mkdir -p "$2"
  # shellcheck disable=SC2086
  "$python" tools/balance.py jobs "$1" "$2" --seeds $seeds --hours "$hours" "${from[@]}" | xargs -d '\n' -P "$jobs" -I{} sh -c '{}'
}

begin=$(date +%s)
base_args=()
if [ -n "$base" ]; then
  base_exe="$(scripts/balance-base.sh "$base")"
  echo "balance: the base $base ($(git rev-parse --short "$base^{commit}")): $base_exe"
  sweep "$base_exe" "$runs/base"
  base_args=(--base "$runs/base" --base-name "$base")
fi
echo "balance: $(wc -w <<<"$seeds") seed(s) x 3 strategies x 2 ad modes, $hours game hours each, $jobs at a time"
sweep "$build/yolkworks" "$runs/now"
wall=$(( $(date +%s) - begin ))
"$python" tools/balance.py page "$runs/now" "${base_args[@]}" --wall "$wall" --out docs/balance
echo "balance: done in ${wall} s; see docs/balance/index.md"
