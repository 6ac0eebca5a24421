#!/usr/bin/env bash
# The one way this project starts a private X server: Xvfb on a display it
# picks itself (-displayfd), taken only once a client gets through, and on a
# loaded machine started again when a fresh server does not tell its display
# or does not answer (servers started at once can race for a number).
#
# Run, for programs that are not shell scripts (the real window's tests):
#   scripts/private_xvfb.sh [--screen WIDTHxHEIGHT] [--wm PROGRAM]
#   prints "DISPLAY PID" (":7 12345") once the server answers (and the window
#   manager, when one is named, manages it), then keeps both until its
#   standard input ends or it gets a signal; exits 1 when no server came.
# Sourced with --library, for scripts with a clean-up of their own:
#   xvfb_start WIDTHxHEIGHT [PROGRAM]  sets xvfb_display and xvfb_pid (returns 1
#                                      when no server came), ending one started before
#   xvfb_wm PROGRAM                    a window manager on it, once it manages
#   xvfb_stop                          ends both (nothing when none runs)
#   private_xvfb WIDTHxHEIGHT          a new server exported as DISPLAY; the
#                                      script exits 1 when no server came
# Sourced without arguments, for the measuring scripts: also a temporary
# folder in $tmp, a server of $XVFB_SCREEN (1920x1080) exported as DISPLAY,
# and the clean-up of all of it (and of every process whose id is added to
# pids) when the script ends. The root window is black, so that a window
# shows nothing until it draws. Run or sourced, it works from the project's
# root (scripts/common.sh).

# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

xvfb_display=""
xvfb_pid=""
xvfb_wm_pid=""

# Whether a client gets through to the display.
xvfb_answers() {
  if command -v xdpyinfo >/dev/null; then
    xdpyinfo -display "$1" >/dev/null 2>&1
  else
    DISPLAY=$1 xdotool getdisplaygeometry >/dev/null 2>&1
  fi
}

xvfb_stop() {
  local p
  for p in $xvfb_wm_pid $xvfb_pid; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  xvfb_wm_pid=""
  xvfb_pid=""
  xvfb_display=""
}

xvfb_start() {  # WIDTHxHEIGHT [window manager]
  xvfb_stop
  local number attempt
  number=$(mktemp)
  for attempt in 1 2 3 4 5; do
    : >"$number"
    Xvfb -displayfd 3 -screen 0 "$1x24" -br -nolisten tcp 3>"$number" </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    # The number comes once the server listens; a server that ends has lost.
    wait_until 200 0.05 ended_or "$xvfb_pid" test -s "$number" || true
    if [ -s "$number" ]; then
      xvfb_display=":$(tr -d '\n' <"$number")"
      wait_until 100 0.05 ended_or "$xvfb_pid" xvfb_answers "$xvfb_display" || true
      if xvfb_answers "$xvfb_display"; then
        rm -f "$number"
        [ -z "${2:-}" ] || xvfb_wm "$2"
        return
      fi
    fi
    xvfb_stop
    [ "$attempt" = 5 ] || sleep "0.$((attempt * 2))"
  done
  rm -f "$number"
  echo "private_xvfb.sh: Xvfb did not start" >&2
  return 1
}

# Without a window manager an X window does not change its size on request.
# A manager that follows the desktop hints tells how many desktops there are
# once it has taken the screen; one that does not gets a second.
xvfb_wm() {  # program
  DISPLAY=$xvfb_display "$1" </dev/null >/dev/null 2>&1 &
  xvfb_wm_pid=$!
  DISPLAY=$xvfb_display wait_until 20 0.05 xdotool get_num_desktops >/dev/null 2>&1 || true
}

private_xvfb() {  # WIDTHxHEIGHT
  xvfb_start "$1" || exit 1
  export DISPLAY=$xvfb_display
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  screen=1280x1024
  wm=""
  while [ $# -gt 0 ]; do
    case $1 in
      --screen) screen=$2; shift 2 ;;
      --wm) wm=$2; shift 2 ;;
      *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
  done
  xvfb_told() { xvfb_start "$screen" "$wm" && echo "$xvfb_display $xvfb_pid"; }
  hold_server xvfb_told xvfb_stop
fi

if [ "${1:-}" != --library ]; then
  tmp=$(mktemp -d)
  pids=()
  cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    xvfb_stop
    wait 2>/dev/null || true
    rm -rf "$tmp"
  }
  trap cleanup EXIT
  private_xvfb "${XVFB_SCREEN:-1920x1080}"
fi
