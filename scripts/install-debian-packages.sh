#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing (as root, or through sudo; says what to run
# when it can do neither). Usage: scripts/install-debian-packages.sh WHO PACKAGE...   (WHO prefixes messages)
set -euo pipefail
who="$1"
shift

missing=()
for p in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "${who}: installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "${who}: these Debian packages are missing and this user cannot install them: ${missing[*]}" >&2
  echo "${who}: run 'sudo apt-get install ${missing[*]}' as an administrator, or run this script as root." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq || "${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
