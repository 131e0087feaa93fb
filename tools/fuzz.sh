#!/usr/bin/env bash
# Builds every fuzz target (fuzz/fuzz_*.cpp) with clang and libFuzzer in build-fuzz/ and
# runs each in turn for the given seconds (default 60), each from a fresh corpus of seeds
# the target writes itself. Further arguments go to every libFuzzer run, e.g.
#     bash tools/fuzz.sh 0 -runs=10000000     # ten million runs each, no time limit
# A broken rule or a sanitizer report stops the script; the input that caused it is
# kept as build-fuzz/artifacts/<target>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
bash tools/deps.sh fuzz
build=${SONVERA_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -DSONVERA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
mkdir -p "$build/artifacts"
for fuzzer in "$build"/fuzzers/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  corpus="$build/corpus/$name"
  rm -rf "$corpus"
  SONVERA_FUZZ_SEEDS="$corpus" "$fuzzer"
  echo "== $name: ${seconds} s"
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$@" "$corpus"
done
