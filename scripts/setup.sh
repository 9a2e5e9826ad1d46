#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures the build tree.
# Usage: scripts/setup.sh [preset]   (preset defaults to "default")
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  nlohmann-json3-dev libstb-dev libfmt-dev libfast-float-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth python3
)

preset="${1:-default}"
# The fuzz targets need clang and its sanitizer and libFuzzer runtimes.
if [ "${preset}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

scripts/install-debian-packages.sh setup "${packages[@]}"

if [ ! -f "build/${preset}/build.ninja" ]; then
  cmake --preset "${preset}"
fi
