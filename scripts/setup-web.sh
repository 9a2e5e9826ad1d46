#!/usr/bin/env bash
# Installs what the browser build and its tests need (only what is missing): Debian's emscripten and chromium,
# brotli and gzip (the build's precompressed copies), node and npm, then the page tests' node packages exactly as web/package-lock.json locks them.
# Usage: scripts/setup-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium brotli gzip python3 nodejs npm)

# Node from another source (nodesource, say) ships npm itself, and Debian's npm would conflict with it.
command -v node >/dev/null 2>&1 && packages=("${packages[@]/nodejs/}")
command -v npm >/dev/null 2>&1 && packages=("${packages[@]/npm/}")
read -r -a packages <<< "${packages[*]}"
scripts/install-debian-packages.sh setup-web "${packages[@]}"

# The page tests' packages, exactly as locked (playwright-core only: it drives the system chromium).
if [ ! -d web/node_modules/playwright-core ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
