#!/usr/bin/env bash
# Runs the browser tests (web/tests) against build/web in Debian's chromium, headless, in real time.
# Usage: scripts/web-test.sh   (make web-test builds first)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-web.sh
[ -f build/web/index.html ] || { echo "web-test: build/web is missing; run 'make web' first" >&2; exit 1; }
cd web
# One file at a time where this node can say so: each file starts its own chromium.
if node --help | grep -q -- --test-concurrency; then
  exec node --test --test-concurrency=1 tests/
fi
exec node --test tests/
