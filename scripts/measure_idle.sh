#!/usr/bin/env bash
# Measures how much processor the waiting screen costs on the real SDL face:
# the game itself and the latency probe's waiting loop (30 polls a pass), each
# over 10 s on a private Xvfb, as the processor time of the whole process.
# scripts/measure_program.sh measures the game with a task running.
# Usage: scripts/measure_idle.sh [build-dir]   (default: build-bench)
set -euo pipefail
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"
build=${1:-build-bench}
seconds=${IDLE_SECONDS:-10}

scripts/setup.sh xvfb libbenchmark-dev libx11-dev
cmake -S . -B "$build" -DTARN_BENCH=ON -DTARN_TESTS=OFF >/dev/null
cmake --build "$build" --target tarnzahl latency_probe -j4 >/dev/null

source scripts/private_xvfb.sh
export SDL_AUDIODRIVER=dummy

cpu_ns() { "$root/$build/latency_probe" cputime "$1"; }

measure() {  # name, then the command
  local name=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  sleep 3  # the window is up and the picture shown
  local before after
  before=$(cpu_ns "$pid")
  sleep "$seconds"
  after=$(cpu_ns "$pid")
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v t=$((after - before)) -v s="$seconds" -v n="$name" \
    'BEGIN { printf "%-40s %6.3f %% of one core over %d s\n", n, 100 * t / 1e9 / s, s }'
}

(cd "$build" && measure "tarnzahl, waiting screen" ./tarnzahl)
measure "latency_probe idle (30 polls a pass)" "$root/$build/latency_probe" idle 30
