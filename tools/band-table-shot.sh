#!/usr/bin/env bash
# Renders the band table with 10, 7 and 3 bands, in English and Chinese, offscreen, into
# PNG files in a directory (default /tmp/sonvera-bandtable), from the build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
out=${1:-/tmp/sonvera-bandtable}
build=${SONVERA_BUILD_DIR:-build}
mkdir -p "$out"
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j 4 --target tst_form1
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=sonvera.diag=false SONVERA_BANDTABLE_SHOT="$(realpath -m "$out")" \
  "$build/tests/tst_form1" -silent pictures
ls "$out"/bandtable-*.png
