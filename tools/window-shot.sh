#!/usr/bin/env bash
# Renders the main window, offscreen, into PNG files (default directory
# /tmp/sonvera-window): each channel tab at the default size and maximised, in English
# and in Chinese. An optional second argument gives the maximised size (1920x1080);
# SONVERA_WINDOWSHOT_GEQ=1 shows every channel in graphic EQ mode.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
out=${1:-/tmp/sonvera-window}
build=${SONVERA_BUILD_DIR:-build}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j 4 --target sonvera-windowshot
build=$(realpath "$build") # relative or absolute, it is used from another directory
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The window keeps its settings file below the working directory.
(cd "$work" && QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="sonvera.diag=false" \
  "$build/sonvera-windowshot" "$(realpath -m "$out")" ${2:+"$2"})
