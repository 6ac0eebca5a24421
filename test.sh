#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite; needs no display.
set -euo pipefail
# shellcheck source=SCRIPTDIR/scripts/common.sh
source "$(dirname "$0")/scripts/common.sh"
# The real-window tests take screenshots (ImageMagick) and try full screen
# under a small window manager as well as without one.
scripts/setup.sh imagemagick openbox pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DTARN_WERROR=$(werror_setting)" >/dev/null
cmake --build build -j"$(nproc)"
cd build && ctest --output-on-failure -j"$(nproc)"
