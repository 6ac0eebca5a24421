#!/usr/bin/env bash
# The one way this project starts a private sound server: PulseAudio, or
# PipeWire's PulseAudio service (pipewire, wireplumber and pipewire-pulse on
# a D-Bus of their own), with one null sink "null" of 48000 Hz, mono, float
# samples, as the default sink; its monitor source "null.monitor" records what
# was played. The server lives in a runtime folder of its own (made with
# mktemp, also its HOME and XDG folders): no other program meets it and it
# meets no other server. A client reaches it with the environment that
# sound_server_env prints (XDG_RUNTIME_DIR, PULSE_COOKIE).
#
# Run, for programs that are not shell scripts (the real window's tests):
#   scripts/private_sound_server.sh [pulseaudio|pipewire]
#   prints the runtime folder once the server answers with its null sink as
#   the default (started again, up to three times, when it does not within
#   10 s), then keeps the server until its standard input ends or it gets a
#   signal, ends it and removes the folder; exits 1 when no server came.
# Sourced with --library, for scripts with a clean-up of their own:
#   sound_server_start [pulseaudio|pipewire]  sets sound_server_dir (returns 1
#                                             when no server came), ending one
#                                             started before
#   sound_server_env                          the client's environment, as
#                                             words for env
#   sound_server_stop                         ends it and removes its folder
# Needs pulseaudio and pulseaudio-utils (pactl, parec); PipeWire's service
# also pipewire, pipewire-pulse, wireplumber and dbus-daemon. Run or sourced,
# it works from the project's root (scripts/common.sh).

# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

sound_server_dir=""
sound_server_pids=""

sound_server_stop() {
  local p
  for p in $sound_server_pids; do kill "$p" 2>/dev/null || true; done
  for p in $sound_server_pids; do wait "$p" 2>/dev/null || true; done
  sound_server_pids=""
  [ -n "$sound_server_dir" ] && rm -rf "$sound_server_dir"
  sound_server_dir=""
}

sound_server_env() {
  echo "XDG_RUNTIME_DIR=$sound_server_dir PULSE_COOKIE=$sound_server_dir/config/pulse/cookie"
}

# A server's process, in a subshell of its own (which it replaces), its
# folders all in the runtime folder.
sound_server_run() {
  exec env XDG_RUNTIME_DIR="$sound_server_dir" HOME="$sound_server_dir" XDG_CONFIG_HOME="$sound_server_dir/config" \
    XDG_STATE_HOME="$sound_server_dir/state" XDG_DATA_HOME="$sound_server_dir/data" \
    XDG_CACHE_HOME="$sound_server_dir/cache" "$@"
}

# Whether it answers with the null sink as its default.
sound_server_ready() {
  # shellcheck disable=SC2046
  env $(sound_server_env) pactl info 2>/dev/null | grep -q '^Default Sink: null$'
}

# One try at starting it; its log in sound_server_log when it failed.
sound_server_log=""
sound_server_try() {  # pulseaudio|pipewire
  sound_server_stop
  local kind=$1 sink="sink_name=null rate=48000 channels=1 format=float32le"
  sound_server_dir=$(mktemp -d)
  chmod 700 "$sound_server_dir"
  mkdir -p "$sound_server_dir/config"
  local log=$sound_server_dir/server.log
  case $kind in
    pulseaudio)
      sound_server_run pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr \
        --load="module-null-sink $sink" --load=module-native-protocol-unix </dev/null >/dev/null 2>"$log" &
      sound_server_pids=$!
      ;;
    pipewire)
      local bus="unix:path=$sound_server_dir/bus"
      sound_server_run dbus-daemon --session --nofork --nopidfile --address="$bus" </dev/null >/dev/null 2>"$log" &
      sound_server_pids=$!
      wait_until 100 0.05 test -S "$sound_server_dir/bus" || true
      sound_server_run env DBUS_SESSION_BUS_ADDRESS="$bus" pipewire </dev/null >/dev/null 2>>"$log" &
      sound_server_pids="$! $sound_server_pids"
      wait_until 100 0.05 test -S "$sound_server_dir/pipewire-0" || true
      sound_server_run env DBUS_SESSION_BUS_ADDRESS="$bus" wireplumber </dev/null >/dev/null 2>>"$log" &
      sound_server_pids="$! $sound_server_pids"
      sound_server_run env DBUS_SESSION_BUS_ADDRESS="$bus" pipewire-pulse </dev/null >/dev/null 2>>"$log" &
      sound_server_pids="$! $sound_server_pids"
      # shellcheck disable=SC2046,SC2086
      wait_until 100 0.05 env $(sound_server_env) pactl load-module module-null-sink $sink >/dev/null 2>&1 ||
        { echo "no null sink on PipeWire" >>"$log"; sound_server_failed "$log"; return 1; }
      ;;
  esac
  wait_until 100 0.05 sound_server_ready && return 0
  echo "its null sink did not become the default" >>"$log"
  sound_server_failed "$log"
  return 1
}

sound_server_failed() {  # log
  sound_server_log=$(tail -20 "$1")
  sound_server_stop
}

# On a busy machine a server can be slow to come: up to three tries.
sound_server_start() {  # [pulseaudio|pipewire]
  local kind=${1:-pulseaudio} attempt
  case $kind in
    pulseaudio|pipewire) ;;
    *) echo "private_sound_server.sh: no such server: $kind" >&2; return 1 ;;
  esac
  for attempt in 1 2 3; do
    sound_server_try "$kind" && return 0
  done
  echo "private_sound_server.sh: $kind did not start:" >&2
  echo "$sound_server_log" >&2
  return 1
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  kind=${1:-pulseaudio}
  sound_server_told() { sound_server_start "$kind" && echo "$sound_server_dir"; }
  hold_server sound_server_told sound_server_stop
fi
