#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each one: first every input of its corpus once (the seeds and the reproducers of earlier bugs, as regression
# inputs), then FUZZ_SECONDS (default 60) of fuzzing from that corpus. Any crash, hang, leak or sanitizer
# report fails the run; the input that caused it is kept in build/fuzz/artifacts/.
# Usage: FUZZ_SECONDS=20 scripts/fuzz.sh [target ...]   (targets: the folder names of fuzz/corpus)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"

scripts/setup.sh fuzz
cmake --build --preset fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(prefs_text prefs_file table script replay template json_reader money command_line clip controller particles)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="build/fuzz/artifacts"
mkdir -p "$artifacts"

# Regression inputs too large to keep in the tree are made here and run once with the rest.
extra_prefs_text=("$work/prefs-nested-100000")
python3 -c "print('{\"string\": {\"a\": ' + '[' * 100000 + ']' * 100000 + '}}', end='')" >"${extra_prefs_text[0]}"
extra_template=("$work/template-nested-100000")
extra_json_reader=("$work/template-nested-100000")
python3 -c "print('{\"name\":\"N\",\"children\":[' * 100000 + ']}' * 100000, end='')" >"${extra_template[0]}"

failed=0
for target in "${targets[@]}"; do
  program="build/fuzz/fuzz/fuzz_${target}"
  seeds="fuzz/corpus/${target}"
  extra=()
  extra_name="extra_${target}[@]"
  if declare -p "extra_${target}" >/dev/null 2>&1; then
    extra=("${!extra_name}")
  fi
  log="$work/${target}.log"
  if ! "$program" "$seeds"/* ${extra[@]+"${extra[@]}"} >"$log" 2>&1; then
    echo "fuzz ${target}: a regression input fails" >&2
    tail -n 40 "$log" >&2
    failed=1
    continue
  fi
  mkdir -p "$work/corpus-${target}"
  if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$artifacts/${target}-" "$work/corpus-${target}" "$seeds" >"$log" 2>&1; then
    echo "fuzz ${target}: FAILED (input kept in ${artifacts})" >&2
    tail -n 60 "$log" >&2
    failed=1
    continue
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  found="$(ls "$work/corpus-${target}" | wc -l)"
  echo "fuzz ${target}: ${runs:-?} inputs in ${seconds} s, no findings (${found} new corpus inputs)"
done
exit "$failed"
