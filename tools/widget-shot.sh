#!/usr/bin/env bash
# Renders the switch, the buttons and the knob in their states into one PNG
# (default /tmp/sonvera-widgets.png), offscreen, from the build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
out=${1:-/tmp/sonvera-widgets.png}
build=${SONVERA_BUILD_DIR:-build}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j 4 --target tst_widgetgallery
QT_QPA_PLATFORM=offscreen SONVERA_WIDGET_SHOT="$(realpath -m "$out")" "$build/tests/tst_widgetgallery" -silent
echo "$out"
