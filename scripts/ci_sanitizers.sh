#!/usr/bin/env bash
# The whole test suite built with the address and undefined-behaviour
# sanitizers (-DTARN_SANITIZE=address,undefined, recovery off: the first
# finding stops the test that made it). The soak test plays a thousand tasks
# in it and asks the leak checker at its end; the leak checker also runs at
# the end of every test process. The tests that start the real program run it
# from this build too, so its leaks count as well: only leaks inside the
# system's own libraries are suppressed (scripts/lsan_suppressions.txt).
# Only the install check is left out (see below).
#
# Usage: scripts/ci_sanitizers.sh [--build DIR]   (default build-sanitizers)
# The build directory can be shared with scripts/ci_real_window.sh --asan-build.
set -euo pipefail
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"

build="build-sanitizers"
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
jobs=$(build_jobs)

scripts/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DTARN_WERROR=$(werror_setting)" \
  -DTARN_SANITIZE=address,undefined >/dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
# install_check is left out: it installs and packages the build and starts
# the installed game with a wiped environment (env -i), where the leak
# checker's suppressions cannot reach it; the real program built with the
# sanitizers is run by scripts/ci_real_window.sh, and by the real-window tests here.
ctest --output-on-failure -j"$jobs" -E '^install_check$'
