#!/usr/bin/env bash
# Builds the Sonvera editor in build/ and starts it. Extra arguments go to the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build
cmake --build build -j "$(nproc)" --target sonvera
# The editor keeps its settings in ./translations/user.ini, so it runs inside build/.
cd build
exec ./sonvera "$@"
