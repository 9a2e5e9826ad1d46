#!/usr/bin/env bash
# Starts the game in a window when there is a display, else runs the headless demo.
set -euo pipefail
exe="$1"; shift
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "$#" -gt 0 ]; then
  exec "$exe" "$@"
fi
echo "run: no display found; running the headless demo (60 s of game time)."
exec "$exe" --headless --seconds 60 --save-dir "${TMPDIR:-/tmp}/yolkworks-demo"
