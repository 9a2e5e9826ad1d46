#!/usr/bin/env bash
# Installs what the browser build and its tests need (only what is missing): Debian's emscripten and chromium,
# node and npm, then the page tests' node packages exactly as web/package-lock.json locks them.
# Usage: scripts/setup-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium python3 nodejs npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# A node from another source (nodesource) ships npm itself; Debian's npm package would conflict with it.
if command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/npm/}")
fi
if command -v node >/dev/null 2>&1; then
  missing=("${missing[@]/nodejs/}")
fi
read -r -a missing <<< "${missing[*]}"

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-web: installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "setup-web: these Debian packages are missing and this user cannot install them: ${missing[*]}" >&2
    echo "setup-web: run 'sudo apt-get install ${missing[*]}' as an administrator, or run this script as root." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq || "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page tests' packages, exactly as locked (playwright-core only: it drives the system chromium).
if [ ! -d web/node_modules/playwright-core ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
