#!/usr/bin/env bash
# Start-up time of the editor, offscreen: from main() to the first paint of the main
# window, against a bare QWidget window started the same way. Runs both RUNS times
# (default 21), alternating, and prints every time and the medians in milliseconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${SONVERA_BUILD_DIR:-build}
runs=${RUNS:-21}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j 4 --target sonvera-startbench >/dev/null
bench=$(realpath "$build")/sonvera-startbench # used from other directories
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {if (NR % 2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }

: >"$work/editor"
: >"$work/bare"
for _ in $(seq "$runs"); do
  # A fresh runtime directory each time: the editor's single-instance server lives there.
  tmp=$(mktemp -d -p "$work")
  (cd "$tmp" && XDG_RUNTIME_DIR="$tmp" TMPDIR="$tmp" QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="*=false" "$bench" 2>/dev/null) >>"$work/editor"
  (cd "$tmp" && XDG_RUNTIME_DIR="$tmp" TMPDIR="$tmp" QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="*=false" "$bench" --bare 2>/dev/null) >>"$work/bare"
done
echo "editor ms: $(tr '\n' ' ' <"$work/editor")"
echo "bare   ms: $(tr '\n' ' ' <"$work/bare")"
editor=$(median <"$work/editor")
bare=$(median <"$work/bare")
echo "median editor $editor ms, bare QWidget $bare ms, difference $(awk -v a="$editor" -v b="$bare" 'BEGIN {print a - b}') ms ($runs runs each)"
