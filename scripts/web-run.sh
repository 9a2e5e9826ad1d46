#!/usr/bin/env bash
# Serves build/web on a local port (default 8080) with Python's http.server; open the printed address.
# Usage: scripts/web-run.sh [port]
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
[ -f build/web/index.html ] || { echo "web-run: build/web is missing; run 'make web' first" >&2; exit 1; }
echo "web-run: Yolkworks at http://127.0.0.1:${port}/ (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
