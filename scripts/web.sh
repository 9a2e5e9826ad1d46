#!/usr/bin/env bash
# Builds the browser version into build/web/: index.html and its script, yolkworks.js, yolkworks.wasm and
# yolkworks.data (the preloaded assets and font). Installs what is missing first (scripts/setup-web.sh).
# Usage: scripts/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# The desktop set-up installs the compilers, CMake and the header libraries the browser build shares.
scripts/setup.sh
scripts/setup-web.sh
# Debian's emscripten finds its node modules only here.
export NODE_PATH=/usr/share/nodejs

tree=build/web-build
if [ ! -f "$tree/build.ninja" ]; then
  emcmake cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DYOLK_BUILD_TESTS=OFF -DYOLK_BUILD_BENCH=OFF
fi
cmake --build "$tree" --target yolkworks_web

out=build/web
mkdir -p "$out"
cp "$tree/out/yolkworks.js" "$tree/out/yolkworks.wasm" "$tree/out/yolkworks.data" "$out/"
cp web/index.html web/page.js web/page.css "$out/"
echo "web: build/web is ready ($(du -sh "$out" | cut -f1))"
