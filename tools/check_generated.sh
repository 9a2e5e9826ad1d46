#!/usr/bin/env bash
# Regenerates one set of generated assets into a scratch folder and fails when any file differs from the
# committed one: the generators, not hand edits, are the source of those assets.
# Usage: tools/check_generated.sh atlas|windows|factory|motion|sounds
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
case "${1:-}" in
  atlas)   python3 "$root/tools/make_atlas.py" --out "$scratch" > /dev/null; committed="$root/assets/Atlas" ;;
  windows) python3 "$root/tools/make_window_templates.py" --out "$scratch" > /dev/null; committed="$root/assets/ui" ;;
  factory) python3 "$root/tools/make_factory.py" --out "$scratch" > /dev/null; committed="$root/assets/Prefab" ;;
  motion)  python3 "$root/tools/make_motion.py" --out "$scratch" > /dev/null; committed="$root/assets" ;;
  sounds)  python3 "$root/tools/make_sounds.py" --out "$scratch" > /dev/null; committed="$root/assets/Sound" ;;
  *) echo "usage: $0 atlas|windows|factory|motion|sounds" >&2; exit 2 ;;
esac
status=0
while IFS= read -r -d '' file; do
  relative="${file#"$scratch"/}"
  if ! cmp -s "$file" "$committed/$relative"; then
    echo "out of date: $committed/$relative (run the generator in tools/ again)"
    status=1
  fi
done < <(find "$scratch" -type f -print0)
exit $status
