#!/usr/bin/env bash
# Serves build/web as a real host would (tools/web_server.py: the right types, the precompressed copies, the
# service worker at the root) on every interface, and prints the addresses to open, a phone's included.
# Usage: scripts/web-run.sh [port]   (make web-run builds first; WEB_BIND=127.0.0.1 keeps it to this machine)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
[ -f build/web/index.html ] || { echo "web-run: build/web is missing; run 'make web' first" >&2; exit 1; }
cat <<NOTE
web-run: a phone on the same network plays at the address below, online. To install the game and play
web-run: offline, a browser wants a secure origin: this machine's own address (127.0.0.1, localhost), an HTTPS
web-run: host, or a phone on USB with 'adb reverse tcp:${port} tcp:${port}' opening http://localhost:${port}/.
web-run: Ctrl-C stops the server.
NOTE
exec python3 tools/web_server.py --root build/web --port "$port" --bind "${WEB_BIND:-0.0.0.0}"
