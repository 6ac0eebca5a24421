#!/usr/bin/env bash
# Measures the SDL face's latencies on a private Xvfb with the latency probe:
# how soon a raster change is on the window, how many polls a click sent
# through the X server takes to be seen, and how exactly the speaker places
# its steps (through SDL's "disk" audio driver, read back sample by sample).
# Usage: scripts/measure_latency.sh [build-dir]   (default: build-bench)
set -euo pipefail
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"
build=${1:-build-bench}
count=${LATENCY_COUNT:-200}

scripts/setup.sh xvfb libbenchmark-dev libx11-dev libxtst6
cmake -S . -B "$build" -DTARN_BENCH=ON -DTARN_TESTS=OFF >/dev/null
cmake --build "$build" --target latency_probe -j4 >/dev/null
probe=$root/$build/latency_probe

source scripts/private_xvfb.sh

SDL_AUDIODRIVER=dummy "$probe" raster "$count"
SDL_AUDIODRIVER=dummy "$probe" click "$count"
echo "speaker steps, from the samples:"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/tones.raw" "$probe" tones "$tmp/tones.raw" 2>/dev/null
