#!/usr/bin/env bash
# Builds the game with AddressSanitizer and UndefinedBehaviorSanitizer (the "asan" preset) and plays random
# scripts on it for SOAK_MINUTES (default 30); tools/soak.py says what fails a round. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh asan
cmake --build --preset asan --target yolkworks
exec python3 tools/soak.py build/asan "${SOAK_MINUTES:-30}" "${SOAK_SEED:-1}"
