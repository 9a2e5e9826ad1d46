#!/usr/bin/env bash
# Measures the browser build in headless chromium: download size, time to the first picture, frame times of
# the fully built factory. Usage: scripts/web-bench.sh [seconds]   (make web-bench builds first)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-web.sh
cd web
exec node bench/measure.mjs "$@"
