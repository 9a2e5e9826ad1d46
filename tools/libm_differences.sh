#!/usr/bin/env bash
# How often the browser build's maths functions give other bits than the desktop build's, for the functions the
# game's own arithmetic calls (tools/libm_differences.cpp): built with g++ against glibc and with emscripten
# against its musl, run, and compared line by line. Prints one line per function: results compared, differing.
#   tools/libm_differences.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++20 "$here/tools/libm_differences.cpp" -o "$work/native"
NODE_PATH=/usr/share/nodejs em++ -O2 -std=c++20 -sENVIRONMENT=node -sSINGLE_FILE=1 \
    "$here/tools/libm_differences.cpp" -o "$work/web.js" 2>/dev/null
"$work/native" > "$work/native.txt"
node "$work/web.js" > "$work/web.txt"
paste -d' ' "$work/native.txt" "$work/web.txt" | awk '
    { n[$1]++; if ($2 != $4) d[$1]++ }
    END { for (f in n) printf "%-22s %7d results, %6d differ (%.2f%%)\n", f, n[f], d[f], 100.0 * d[f] / n[f] }' | sort
