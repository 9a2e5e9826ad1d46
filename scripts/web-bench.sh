#!/usr/bin/env bash
# Measures the browser build in headless chromium, served by the game's own host: download size, bytes over
# the wire for a first and a repeat visit, time to the first picture, frame times of the fresh and the fully
# built factory with the processor at full speed and slowed 4 times (a phone's), and the controls that tell the
# game's share of a skipped frame from the browser's and the software rasteriser's.
# Usage: scripts/web-bench.sh [seconds]   (make web-bench builds first)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-web.sh
cd web
exec node bench/measure.mjs "$@"
