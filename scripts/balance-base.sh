#!/usr/bin/env bash
# Builds the game of another commit beside the working tree, for `make balance BASE=<commit>`: the commit's
# files go to build/balance-base/<commit>/src (git archive: a plain copy, no worktree to register or prune) and
# its build to build/balance-base/<commit>/build, both kept for the next comparison with that commit.
# Prints the path of its yolkworks program.
# Usage: scripts/balance-base.sh COMMIT
set -euo pipefail
cd "$(dirname "$0")/.."
rev="$(git rev-parse --verify "${1:?a commit}^{commit}")"
dir="build/balance-base/$rev"
if [ ! -f "$dir/src/CMakeLists.txt" ]; then
  rm -rf "$dir/src"
  mkdir -p "$dir/src"
  git archive "$rev" | tar -x -C "$dir/src"
fi
if [ ! -f "$dir/build/build.ninja" ]; then
  cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
cmake --build "$dir/build" --target yolkworks >&2
exe="$(pwd)/$dir/build/yolkworks"
if ! "$exe" --help | grep -q -- "--bot"; then
  echo "balance-base: $1 has no balance bots (yolkworks --bot); BASE must be a commit that has them" >&2
  exit 2
fi
echo "$exe"
