#!/usr/bin/env bash
# Builds the fuzz targets of the file readers and runs each for a while.
#
#   fuzz/run_all.sh [SECONDS] [READER...]
#
# SECONDS per target (default 60); READER names (stl til layout player
# saved_game config picture music script; default all). Needs clang and
# libclang-rt-dev (scripts/setup.sh installs them). FUZZ_JOBS targets run
# side by side (default 1).
#
# The build goes to $FUZZ_BUILD_DIR (default build-fuzz). Each target starts
# from the seeds (files made by the program's writers, the shipped assets,
# the picture fixtures, the kept regression inputs) and keeps what it finds
# in $FUZZ_BUILD_DIR/corpus/READER, so later runs go on from there. Inputs
# that crash, leak, read or write out of bounds, hit undefined behaviour or
# time out are written to $FUZZ_BUILD_DIR/artifacts/READER/; logs to
# $FUZZ_BUILD_DIR/logs/READER.log. The exit status is 1 when any target
# found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  readers=(stl til layout player saved_game config picture music script)
fi
dir="${FUZZ_BUILD_DIR:-build-fuzz}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"  # the targets change their current folder while they run

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUARDENT_FUZZ=ON -DQUARDENT_TESTS=OFF -DQUARDENT_BENCH=OFF >/dev/null
targets=(quardent_fuzz_seeds)
for r in "${readers[@]}"; do targets+=("fuzz_$r"); done
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"

# Seeds: made afresh each time.
seeds="$dir/seeds"
rm -rf "$seeds"
ASAN_OPTIONS=detect_leaks=0 "$dir/fuzz/quardent_fuzz_seeds" "$seeds"
add_seeds() {  # reader, files...
  local r="$1"
  shift
  mkdir -p "$seeds/$r"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$seeds/$r/"; done
  return 0
}
shopt -s nullglob nocaseglob
add_seeds stl assets/*.stl
add_seeds til assets/*.til
add_seeds layout assets/*.lyt
add_seeds picture assets/*.gif tests/media/fixtures/gif/*.gif
add_seeds music assets/*.mus
shopt -u nocaseglob
for r in "${readers[@]}"; do add_seeds "$r" tests/robustness/inputs/"$r"/*; done
shopt -u nullglob

# The targets' work folders, in memory where there is a memory file system
# (the writers wait for the disk when they close a file), in a folder of
# this run's own (runs side by side do not share one), removed at the end.
# Its path is kept short: the game's paths, file names included, must fit
# in 64 characters.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work_base=/dev/shm
else
  work_base=/tmp
fi
TMPDIR="$(mktemp -d "$work_base/qf.XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export SDL_AUDIODRIVER=dummy
jobs="${FUZZ_JOBS:-1}"
run_one() {  # reader: runs its target and writes a one-line summary
  local r="$1"
  local corpus="$dir/corpus/$r" artifacts="$dir/artifacts/$r" log="$dir/logs/$r.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")" "$TMPDIR/$r"
  local dict=()
  [ -f "fuzz/$r.dict" ] && dict=(-dict="$PWD/fuzz/$r.dict")
  echo "== fuzz_$r for ${seconds}s"
  local status=0
  TMPDIR="$TMPDIR/$r" "$dir/fuzz/fuzz_$r" "$corpus" "$seeds/$r" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
  local execs last cov ft problems line
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(echo "$last" | grep -o 'cov: [0-9]*' | grep -o '[0-9]*' || true)
  ft=$(echo "$last" | grep -o 'ft: [0-9]*' | grep -o '[0-9]*' || true)
  problems=$(find "$artifacts" -type f | wc -l)
  line=$(printf '%-11s execs %-9s cov %-6s ft %-6s artifacts %s' "$r" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$problems")
  if [ "$status" -ne 0 ] || [ "$problems" -ne 0 ]; then
    line="$line  FOUND SOMETHING (exit $status, see $log)"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -5 || true
  fi
  echo "$line" >"$dir/logs/$r.summary"
}
rm -f "$dir"/logs/*.summary
running=0
for r in "${readers[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$r" &
  running=$((running + 1))
done
wait || true
echo
found=0
for r in "${readers[@]}"; do
  line=$(cat "$dir/logs/$r.summary" 2>/dev/null || echo "$r did not report")
  echo "$line"
  case "$line" in *FOUND* | *"did not report"*) found=1 ;; esac
done
exit "$found"
