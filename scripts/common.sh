# The pieces that the project's scripts share, beside scripts/private_xvfb.sh;
# sourced from the project's root:  source scripts/common.sh
#   build_jobs                 the build's parallel jobs: the processors, 4 at most
#   wait_for_exit PID N STEP   waits for the child PID to end, looking N times
#                              STEP seconds apart; 0 with its exit code in
#                              exit_status once it ended, 1 while it still runs

build_jobs() {
  local n
  n=$(nproc)
  [ "$n" -gt 4 ] && n=4
  echo "$n"
}

exit_status=""
wait_for_exit() {
  local pid=$1 tries=$2 step=$3
  for _ in $(seq "$tries"); do
    if ! kill -0 "$pid" 2>/dev/null; then
      exit_status=0
      wait "$pid" || exit_status=$?
      return 0
    fi
    sleep "$step"
  done
  return 1
}
