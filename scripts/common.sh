# shellcheck shell=bash
# The pieces that the project's scripts share, beside scripts/private_xvfb.sh.
# A script starts with  source "$(dirname "$0")/common.sh"  (test.sh with
# scripts/common.sh): that sets root, the project's root, and makes it the
# working folder.
#   build_jobs                 the build's parallel jobs: the processors, 4 at most
#   werror_setting             ON when CI is set, else OFF (for -DTARN_WERROR)
#   configure DIR [ARG...]     cmake -S root -B DIR, RelWithDebInfo, with the
#                              arguments, unless DIR is configured already
#   npm_ci DIR                 npm ci in DIR, unless the package-lock.json there
#                              is the one installed last
# Waiting with a time limit:
#   wait_until N STEP CMD...   runs CMD until it succeeds, N times at most, STEP
#                              seconds apart; 1 when it never did
#   ended PID                  whether the process PID has ended
#   ended_or PID CMD...        whether CMD succeeds or else PID has ended (the
#                              wait of a server that may die meanwhile)
#   wait_for_exit PID N STEP   waits for the child PID to end, looking N times
#                              STEP seconds apart; 0 with its exit code in
#                              exit_status once it ended, 1 while it still runs
# On an X display (DISPLAY):
#   window_named RE            the first window whose name RE finds, in window
#                              (1 when there is none)
#   message_window             the game's message window (titled Tarnzahl,
#                              without a class), in window
#   click_message_ok WINDOW    "OK" clicked in a message window
# Servers:
#   web_server DIR PATH LOG    a web server for DIR on 127.0.0.1 and a free
#                              port, its address in web_url, its process in
#                              web_server_pid, its log in LOG; returns once
#                              PATH answers (10 s at most)
#   hold_server START STOP     the main part of a script that holds a server for
#                              a program that is not a shell script: START
#                              starts it and prints how to reach it (when it
#                              fails the script exits 1); the server is kept
#                              until standard input ends or a signal comes,
#                              then ended with STOP, and the script exits 0

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1

build_jobs() {
  local n
  n=$(nproc)
  [ "$n" -gt 4 ] && n=4
  echo "$n"
}

werror_setting() {
  if [ -n "${CI:-}" ]; then echo ON; else echo OFF; fi
}

configure() {  # dir, then extra cmake arguments
  local dir=$1
  shift
  [ -f "$dir/CMakeCache.txt" ] || cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

npm_ci() {  # folder
  cmp -s "$1/package-lock.json" "$1/node_modules/.installed-lock.json" 2>/dev/null ||
    (cd "$1" && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.installed-lock.json)
}

wait_until() {  # tries, step, command
  local tries=$1 step=$2
  shift 2
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep "$step"
  done
  return 1
}

ended() { ! kill -0 "$1" 2>/dev/null; }

ended_or() {  # pid, command
  local pid=$1
  shift
  "$@" || ended "$pid"
}

exit_status=""
wait_for_exit() {  # pid, tries, step
  wait_until "$2" "$3" ended "$1" || return 1
  exit_status=0
  wait "$1" || exit_status=$?
}

window_named() {  # regular expression
  window=$(xdotool search --name "$1" 2>/dev/null | head -1) || true
  [ -n "$window" ]
}

message_window() {
  window=$(xwininfo -root -children 2>/dev/null | awk '/"Tarnzahl": \(\)/ {print $1}' | head -1) || true
  [ -n "$window" ]
}

# The button lies in the window's middle, 28 pixels above its bottom.
click_message_ok() {  # window
  local WIDTH=0 HEIGHT=0
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT - 28)) click 1
}

web_url=""
web_server_pid=""
web_server() {  # folder, path that must answer, log
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server -b 127.0.0.1 -d "$1" "$port" >"$3" 2>&1 &
  web_server_pid=$!
  web_url="http://127.0.0.1:$port/"
  wait_until 100 0.1 python3 -c "import urllib.request; urllib.request.urlopen('$web_url$2')" 2>/dev/null || true
}

held_reader=""
hold_server() {  # start, stop
  local stop=$2
  # shellcheck disable=SC2064
  trap "[ -z \"\$held_reader\" ] || kill \"\$held_reader\" 2>/dev/null; $stop; exit 0" TERM INT HUP
  "$1" || exit 1
  # Until the caller closes the pipe or ends: read in the background (from
  # the standard input kept as fd 4), so that a signal is taken at once.
  exec 4<&0
  cat <&4 >/dev/null &
  held_reader=$!
  wait "$held_reader" || true
  "$stop"
  exit 0
}
