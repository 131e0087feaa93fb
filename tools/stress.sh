#!/usr/bin/env bash
# Runs test executables many times beside busy loops on every core, to find tests that
# fail or hang only now and then. Builds once, then runs each named test N times and
# prints, per test, how many runs failed and how many hung (were stopped by the time
# limit), and how many test rows skipped themselves (a run too late to tell). Logs of the
# failed and hung runs stay in a new directory in <build>/stress-logs/.
#
#   tools/stress.sh [-b build-dir] [-n runs] [-p parallel] [-t seconds] [-H hogs] [-j jobs] test[=runs]...
#
#   -b  build directory (default build-stress; configured here when it has no cache yet)
#   -n  runs of each test without its own =runs (default 10)
#   -p  runs at a time (default 1)
#   -t  time limit of one run in seconds; a run past it counts as hung (default 240)
#   -H  busy loops beside the tests (default: the number of cores)
#   -j  build jobs (default: the number of cores)
#
# Example: tools/stress.sh -n 100 -p 4 tst_link tst_linkframing tst_endtoend=30
# Exits with 1 when any run failed or hung.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-stress
runs=10
parallel=1
limit=240
hogs=$(nproc)
jobs=$(nproc)
while getopts "b:n:p:t:H:j:" option; do
  case $option in
    b) build=$OPTARG ;;
    n) runs=$OPTARG ;;
    p) parallel=$OPTARG ;;
    t) limit=$OPTARG ;;
    H) hogs=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '2,18p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
  sed -n '2,18p' "$0" >&2
  exit 2
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B "$build" "${launcher[@]}" -DSONVERA_SANITIZE="${SONVERA_SANITIZE:-OFF}"
fi
tests=()
declare -A count
for argument in "$@"; do
  test=${argument%%=*}
  tests+=("$test")
  count[$test]=$runs
  if [ "$argument" != "$test" ]; then count[$test]=${argument#*=}; fi
done
targets=()
for test in "${tests[@]}"; do targets+=(--target "$test"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"

tests_dir=$(cd "$build/tests" && pwd)
mkdir -p "$build/stress-logs"
logs=$(mktemp -d "$(cd "$build" && pwd)/stress-logs/$(date +%Y%m%d-%H%M%S)-XXXX")
results="$logs/results"

hog_pids=()
cleanup() {
  for pid in "${hog_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
for _ in $(seq 1 "$hogs"); do
  bash -c 'while :; do :; done' &
  hog_pids+=($!)
done

# One run, as ctest runs it: in the tests' build directory, on the offscreen platform.
run_one() {
  local test=$1 index=$2 log="$logs/$1-$2.log" rc=0
  (cd "$tests_dir" && QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=sonvera.diag=false \
    timeout -k 10 "$limit" "./$test" >"$log" 2>&1) || rc=$?
  echo "$test $rc" >>"$results"
  # Rows that skipped themselves (too late to tell) are counted, also in passing runs.
  grep -E "^SKIP" "$log" | sed "s/^/$test /" >>"$logs/skips" 2>/dev/null || true
  if [ "$rc" -eq 0 ]; then rm -f "$log"; fi
}

echo "stress: $*, $parallel at a time, $hogs busy loops, $limit s a run"
start=$(date +%s)
for test in "${tests[@]}"; do
  for index in $(seq 1 "${count[$test]}"); do
    while [ "$(jobs -rp | wc -l)" -ge $((parallel + hogs)) ]; do wait -n || true; done
    run_one "$test" "$index" &
  done
done
# Wait for the runs, not for the busy loops.
while [ "$(jobs -rp | wc -l)" -gt "$hogs" ]; do wait -n || true; done

status=0
for test in "${tests[@]}"; do
  done_runs=$(grep -c "^$test " "$results" || true)
  hung=$(grep -cE "^$test (124|137)$" "$results" || true)
  failed=$(grep -E "^$test [0-9]+$" "$results" | grep -cvE " (0|124|137)$" || true)
  skipped=$(grep -c "^$test SKIP" "$logs/skips" 2>/dev/null || true)
  printf '%-28s runs %4d  failed %3d  hung %3d  skipped rows %4d\n' "$test" "$done_runs" "$failed" "$hung" "${skipped:-0}"
  if [ "$failed" -gt 0 ] || [ "$hung" -gt 0 ]; then
    status=1
    for log in "$logs/$test"-*.log; do
      [ -e "$log" ] || continue
      echo "  $log"
      grep -E "^(FAIL!|   Loc|   Actual|   Expected)" "$log" | head -8 | sed 's/^/    /' || true
    done
  fi
done
if [ -s "$logs/skips" ]; then
  echo "skipped rows (test, reason):"
  sed -E 's/^([^ ]+) SKIP *: ([^ ]+) (.*)$/\1 \2 \3/' "$logs/skips" | cut -c1-160 | sort | uniq -c | sed 's/^/  /'
fi
echo "stress: $(($(date +%s) - start)) s"
exit $status
