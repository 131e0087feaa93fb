#!/usr/bin/env bash
# Builds Sonvera from scratch in build/ and runs every test (no display needed).
# SONVERA_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer;
# SONVERA_BUILD_DIR names another build directory (CI builds both, side by side).
# The tests run side by side, one per core; tests/CMakeLists.txt names those that run alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${SONVERA_BUILD_DIR:-build}
cmake -S . -B "$build" -DSONVERA_SANITIZE="${SONVERA_SANITIZE:-OFF}"
cmake --build "$build" -j "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
