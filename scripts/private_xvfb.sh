# Sourced by the measuring scripts: a temporary folder in $tmp, a private Xvfb
# on a free display exported as DISPLAY, and the clean-up of both (and of every
# process whose id is added to pids) when the script ends.
# private_xvfb WIDTHxHEIGHT ends the private server started before and starts
# one of that size (the first one is 1920x1080, or $XVFB_SCREEN). The root
# window is black, so that a window shows nothing until it draws.
tmp=$(mktemp -d)
pids=()
xvfb_pid=
cleanup() {
  for p in "${pids[@]}" $xvfb_pid; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

private_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -f "$tmp/display"
  # Xvfb picks a free display number and tells it.
  Xvfb -displayfd 3 -screen 0 "$1x24" -br -nolisten tcp 3>"$tmp/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$tmp/display")"
}

private_xvfb "${XVFB_SCREEN:-1920x1080}"
