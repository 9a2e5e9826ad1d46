#!/usr/bin/env bash
# Builds the browser version into build/web/: index.html and its scripts, yolkworks.js, yolkworks.wasm and
# yolkworks.data (the preloaded assets and font), the app manifest and its icons, the service worker stamped
# with the build's version, and the precompressed copies (.br, .gz) of every file that shrinks.
# Installs what is missing first (scripts/setup-web.sh).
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

# The icons are drawn from the game's art by a slow pure-Python rasteriser: only when a drawing changed.
icons="$tree/icons"
if [ ! -f "$icons/icon-512.png" ] || [ -n "$(find tools/make_icons.py tools/make_atlas.py tools/make_factory.py \
     -newer "$icons/icon-512.png" -print -quit)" ]; then
  rm -rf "$icons.new"
  python3 tools/make_icons.py --out "$icons.new" > /dev/null
  rm -rf "$icons"
  mv "$icons.new" "$icons"
fi

# Made afresh every time: the service worker keeps every file of the folder offline, so nothing from an
# earlier build may linger in it.
out=build/web
rm -rf "$out"
mkdir -p "$out"
cp "$tree/out/yolkworks.js" "$tree/out/yolkworks.wasm" "$tree/out/yolkworks.data" "$out/"
cp web/index.html web/page.js web/page.css web/offline.js web/manifest.webmanifest "$out/"
cp -r "$icons" "$out/icons"
python3 tools/finish_web_build.py "$out" --worker web/sw.js --cache "$tree/compressed"
echo "web: build/web is ready ($(du -sh --exclude='*.br' --exclude='*.gz' "$out" | cut -f1) before compression)"
