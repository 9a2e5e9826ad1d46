#!/usr/bin/env bash
# One balance run: a bot plays a fresh save headless and writes its report. Everything it needs is on its
# command line and its result is one file, so GNU parallel or a cluster's job array can run these lines anywhere
# the game is built. The save folder is a scratch folder, removed afterwards: fresh, or holding a copy of
# PREFS.json when --from names one (a save fixture of bench/fixtures, say).
# Usage: scripts/balance-run.sh YOLKWORKS REPORT.json [--from PREFS.json] --bot STRATEGY --ads grant|none --seed S --seconds N
set -euo pipefail
exe="${1:?the yolkworks program}"
report="${2:?the report file}"
shift 2
# The game saves as it plays, each save flushed to the device, thousands of times in a long run, and the
# folder is thrown away after: a memory-backed folder spares those waits for the disk. TMPDIR still decides.
scratch="${TMPDIR:-}"
if [ -z "$scratch" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi
save="$(mktemp -d "${scratch:-/tmp}/yolk-balance-XXXXXX")"
trap 'rm -rf "$save"' EXIT
if [ "${1:-}" = --from ]; then
  cp "${2:?--from needs a prefs.json}" "$save/prefs.json"
  shift 2
fi
mkdir -p "$(dirname "$report")"
begin=$(date +%s%N)
"$exe" --headless "$@" --save-dir "$save" --bot-report "$report.part" >"$save/out.txt" 2>&1 || {
  echo "balance-run: $exe $* failed:" >&2
  tail -5 "$save/out.txt" >&2
  exit 1
}
end=$(date +%s%N)
# The wall time goes beside the report, which the game writes from game time only (the same seed, the same file).
echo "{\"wallMs\": $(( (end - begin) / 1000000 ))}" >"$report.wall.json"
mv "$report.part" "$report"
