#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, the address and
# undefined-behaviour sanitizers, recovery off) and runs every one of them for
# a bounded time. A finding (a crash, a failed check, a sanitizer report, a
# leak, an input that takes longer than 10 s) stops its target, keeps the
# input under the build directory's fuzz_findings/, and fails the script.
#
# Usage: scripts/fuzz.sh [--long] [--seconds N] [--parallel N] [--build DIR] [--figures FILE]
#   (default)     the CI run: all targets in about two minutes together
#   --long        ten minutes each, up to four targets at a time
#   --seconds N   N seconds each instead
#   --parallel N  targets run at the same time (default 1, with --long 4)
#   --build DIR   the fuzz build (default build-fuzz-run)
#   --figures F   also write the table of figures to F
# The corpus that a run grows stays in DIR/fuzz_corpus/ for the next run; the
# small seed corpora in fuzz/corpus_*/ are only read.
set -euo pipefail
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"

build="build-fuzz-run"
long=0
seconds=""
parallel=""
figures=""
while [ $# -gt 0 ]; do
  case $1 in
    --long) long=1; shift ;;
    --seconds) seconds=$2; shift 2 ;;
    --parallel) parallel=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --figures) figures=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
[ -n "$parallel" ] || parallel=$([ $long -eq 1 ] && echo 4 || echo 1)
case $build in /*) ;; *) build="$root/$build" ;; esac

# The CI share of each target, in seconds: most to those whose input steers
# the most branches.
declare -A share=([fuzz_raster]=25 [fuzz_text_entry]=20 [fuzz_high_scores]=20 [fuzz_cp437]=15
                  [fuzz_symbol_images]=10 [fuzz_task_record]=10 [fuzz_task_code]=10)
targets=(fuzz_raster fuzz_text_entry fuzz_high_scores fuzz_cp437 fuzz_symbol_images fuzz_task_record fuzz_task_code)
# A raster input is a program of drawing operations: long ones from the start,
# or the image operations, which need many bytes, are hardly reached.
declare -A options=([fuzz_raster]="-len_control=0 -max_len=1024")

scripts/setup.sh clang
jobs=$(build_jobs)
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARN_FUZZ=ON -DTARN_TESTS=OFF \
  -DTARN_SDL=OFF "-DTARN_WERROR=$(werror_setting)" >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

mkdir -p "$build/fuzz_corpus" "$build/fuzz_findings" "$build/fuzz_logs"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run() {  # target seconds
  local target=$1 time=$2 name=${1#fuzz_}
  local corpus="$build/fuzz_corpus/$name" seeds="$root/fuzz/corpus_$name"
  mkdir -p "$corpus"
  local dirs=("$corpus")
  [ -d "$seeds" ] && dirs+=("$seeds")
  # Absolute paths only: the targets work in a directory of their own.
  # shellcheck disable=SC2086
  "$build/$target" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 ${options[$target]:--max_len=4096} \
    -print_final_stats=1 -artifact_prefix="$build/fuzz_findings/$name-" "${dirs[@]}" \
    >"$build/fuzz_logs/$name.log" 2>&1
}

started=$(date +%s)
declare -A pid status
running=0
for t in "${targets[@]}"; do
  time=${seconds:-$([ $long -eq 1 ] && echo 600 || echo "${share[$t]}")}
  echo "$t: ${time} s"
  run "$t" "$time" &
  pid[$t]=$!
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
failed=0
for t in "${targets[@]}"; do
  if wait "${pid[$t]}"; then status[$t]=ok; else status[$t]=FOUND; failed=1; fi
done

# The figures of each run: from libFuzzer's last status line and final stats.
table="| target | seconds | executions | exec/s | coverage (edges) | features | corpus | peak RSS MB | result |
|---|---|---|---|---|---|---|---|---|"
for t in "${targets[@]}"; do
  log="$build/fuzz_logs/${t#fuzz_}.log"
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  stat_of() { grep -m1 "^stat::$1:" "$log" | awk '{print $2}' || true; }
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$last")
  secs=$(grep -m1 -o 'Done [0-9]* runs in [0-9]* second' "$log" | awk '{print $5}' || true)
  table+="
| ${t#fuzz_} | ${secs:-?} | $(stat_of number_of_executed_units) | $(stat_of average_exec_per_sec) | ${cov:-?} | ${ft:-?} | ${corp:-?} | $(stat_of peak_rss_mb) | ${status[$t]} |"
done
echo "$table"
[ -n "$figures" ] && echo "$table" >"$figures"
echo "fuzzing took $(($(date +%s) - started)) s; logs in $build/fuzz_logs"
if [ $failed -ne 0 ]; then
  echo "findings (inputs kept in $build/fuzz_findings):" >&2
  for t in "${targets[@]}"; do
    [ "${status[$t]}" = ok ] || { echo "== $t" >&2; grep -E 'ERROR|SUMMARY|fuzz_[a-z_0-9]*: |Test unit written' \
      "$build/fuzz_logs/${t#fuzz_}.log" | head -20 >&2; }
  done
  exit 1
fi
