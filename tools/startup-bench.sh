#!/usr/bin/env bash
# Start-up time and memory of the editor against a bare Qt window, both started the
# same way in one run of sonvera-startbench: from the start of the process to the end
# of the first paint of its window, RUNS rounds (default 11), alternating; prints every
# run, the medians and their ratio. Offscreen unless QT_QPA_PLATFORM says otherwise
# (xvfb-run -a with QT_QPA_PLATFORM=xcb times it on a virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${SONVERA_BUILD_DIR:-build}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j 4 --target sonvera-startbench >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$(realpath "$build")/sonvera-startbench" "${RUNS:-11}"
