#!/usr/bin/env bash
# Sets up, builds and starts the game (in build/, where TARN.IMG lies).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tarnzahl -j"$(nproc)"
cd build && exec ./tarnzahl
