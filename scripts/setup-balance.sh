#!/usr/bin/env bash
# Installs what the balance lab's page needs (only what is missing): Debian's Python 3 with matplotlib. The
# plotter runs with Debian's own interpreter, /usr/bin/python3, where that matplotlib lives (a python3 first
# on PATH may be another one, a pyenv's, without it).
# Usage: scripts/setup-balance.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-debian-packages.sh setup-balance python3 python3-matplotlib
