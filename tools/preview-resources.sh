#!/usr/bin/env bash
# Builds the preview tool and renders the resource sheet, a mock-up of the images in
# use and the three prompt dialogs into a directory (default /tmp/sonvera-preview).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${SONVERA_BUILD_DIR:-build}
out=${1:-/tmp/sonvera-preview}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j 4 --target sonvera_preview
"$build/tools/sonvera_preview" "$out"
