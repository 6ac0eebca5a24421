#!/usr/bin/env bash
# The real program's figures, each on a private Xvfb, the program driven by
# real pointer and key events from xdotool:
#   idle       wake-ups a second and processor use, every thread the process
#              has had counted (all of /proc/PID/task read every 20 ms), over
#              IDLE_SECONDS (30): on the main screen before any task; with a
#              task running, the sound on through SDL's own choice of driver
#              without a sound server and through its "dummy" driver, and the
#              sound off; before any task and with a task running through a
#              private sound server (scripts/private_sound_server.sh: PulseAudio,
#              then PipeWire's PulseAudio service, each with a null sink); and
#              beside it the floor (benchmarks/floor: a bare X11 window that wakes
#              every 2 s and sends a strip of pixels) and sgt-mines with its
#              timer running, each with its ratio to the floor, and each
#              thread of the game on its own
#   memory     peak memory (VmHWM) after ten tasks and every screen once
#   start      from the start to the window and to the first picture, median of 5
#   raster     a raster change until it is on the window, at scale 1, 2 and 3
#              and in full screen at 1920 x 1080 (the latency probe, same face)
#   picture    screenshots at scale 1, 2 and in full screen: every pixel of the
#              window one of the 16 colours, each screen pixel a whole block,
#              the picture equal to tests/golden/main_no_task.png but for the
#              cursor, and the cursor shown
#   keen       sgt-keen (Debian's sgt-puzzles) beside it: idle, memory, start
#   generator  tarn_bench --benchmark_filter=GenerateTask
# Usage: scripts/measure_program.sh [build-dir [part ...]]  (default: build-bench, all parts;
# GAME=path measures that program in place of build-dir/tarnzahl)
# Audio goes to SDL's "dummy" driver unless SDL_AUDIODRIVER says otherwise (the idle
# part chooses the driver itself for each of its figures).
# Full screen needs a window manager: openbox is installed for it, and
# sgt-puzzles for the comparison (without their recommends; INSTALL_EXTRAS=0
# leaves both out). PulseAudio and PipeWire with its PulseAudio service, for
# the private sound servers, come through scripts/setup.sh.
# The screenshots stay in build-dir/figures.
set -euo pipefail
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"
build=${1:-build-bench}
shift || true
parts=${*:-idle memory start raster picture keen generator}
seconds=${IDLE_SECONDS:-30}
step=${STEP:-0.1}

scripts/setup.sh xvfb xdotool imagemagick libbenchmark-dev libx11-dev \
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon >/dev/null
cmake -S . -B "$build" -DTARN_BENCH=ON -DTARN_TESTS=OFF >/dev/null
cmake --build "$build" --target tarnzahl latency_probe idle_floor tarn_bench -j4 >/dev/null
game=${GAME:-$root/$build/tarnzahl}  # GAME: another build of the game, measured the same way
probe=$root/$build/latency_probe
figures=$root/$build/figures
mkdir -p "$figures"

source scripts/private_xvfb.sh
source scripts/private_sound_server.sh --library
trap 'sound_server_stop; cleanup' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

has() { [[ " $parts " == *" $1 "* ]]; }

# A Debian package for a comparison or a full screen, without its recommends,
# when it is missing and INSTALL_EXTRAS is not 0.
install_extra() {
  command -v "$2" >/dev/null && return 0
  [ -x "/usr/games/$2" ] && return 0
  [ "${INSTALL_EXTRAS:-1}" = 1 ] || return 1
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$1" >/dev/null 2>&1
}

# A program of Debian's sgt-puzzles (installed when missing), started: its
# path in sgt, its process in sgt_pid (and in pids); 1 when it is not there.
start_sgt() {  # name
  install_extra sgt-puzzles "$1" || true
  sgt=$(command -v "$1" || echo "/usr/games/$1")
  [ -x "$sgt" ] || return 1
  "$sgt" >/dev/null 2>&1 &
  sgt_pid=$!
  pids+=("$sgt_pid")
}

# A window manager on the private server: without one an X window does not
# change its size on request, so full screen cannot be seen. It ends with
# the server.
have_wm=0
install_extra openbox openbox && have_wm=1
start_wm() {
  [ "$have_wm" = 1 ] || return 1
  xvfb_wm openbox
}

# A new private server of a size, and for "full" a window manager on it (1
# when there is none).
private_screen() {  # WIDTHxHEIGHT, full or not
  private_xvfb "$1"
  [ "$2" != full ] || start_wm || { echo "  full screen: no window manager"; return 1; }
}

# --- helpers ---------------------------------------------------------------------

# A folder with TARN.IMG and the TARN.HIS of an earlier run (so no notice).
runs=0
game_dir() {
  runs=$((runs + 1))
  local d=$tmp/run$runs
  mkdir -p "$d"
  cp "$root/$build/TARN.IMG" "$d/"
  [ -f "$tmp/TARN.HIS" ] && cp "$tmp/TARN.HIS" "$d/"
  echo "$d"
}

# Starts the game in a folder; sets gpid, wid (its window) and scale. The
# words in game_env go before it to env (-u SDL_AUDIODRIVER: SDL's own choice).
game_env=()
start_game() {
  (cd "$1" && exec env "${game_env[@]}" "$game") >/dev/null 2>&1 &
  gpid=$!
  pids+=("$gpid")
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tarnzahl$' | head -1)
  sleep 0.5
  local w
  w=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {split($2, a, "x"); print a[1]}')
  scale=$((w / 640))
}

# Ends the game with "Ende" (and "Ja" when it asks); the exit code in rc.
end_game() {
  click 68 457
  kill -0 "$gpid" 2>/dev/null && click 250 265
  wait_until 50 0.1 ended "$gpid" || kill "$gpid"
  rc=0
  wait "$gpid" || rc=$?
}

# Waits until the game waits for input: its main thread woken at most twice
# in 200 ms (while it plays a signal, or just after input, it wakes far more
# often). At most 10 s.
switches() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/"$gpid"/task/"$gpid"/status 2>/dev/null || echo 0; }
settle() {
  local a b
  for _ in $(seq 50); do
    a=$(switches)
    sleep 0.2
    b=$(switches)
    [ $((b - a)) -le 2 ] && return 0
  done
}

# A click at a point of the game's screen (button 1 left, 3 right).
click() {
  xdotool mousemove --window "$wid" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)) click "${3:-1}" 2>/dev/null || true
  sleep "$step"
  settle
}
park() { xdotool mousemove --window "$wid" $(($1 * scale)) $(($2 * scale)); sleep "$step"; settle; }

# Processor time of the process in ns (all its threads, ended ones too), and
# in clock ticks (user + system).
cpu_ns() { "$probe" cputime "$1"; }
cpu_ticks() { awk '{print $14 + $15}' /proc/"$1"/stat; }
# Voluntary context switches of all threads: about the number of wake-ups.
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }
# Wake-ups a second and processor use of a running process over $seconds,
# every thread it has had counted: "W C" (and the whole line on stderr).
wakeups_of() {
  "$probe" wakeups "$1" "$seconds" threads >"$tmp/wakeups"
  sed 's/^/    /' "$tmp/wakeups" | tail -n +2 >&2
  awk 'NR == 1 {print $1, $5}' "$tmp/wakeups"
}
vm_hwm() { awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' /proc/"$1"/status; }

# Processor use of a running process over $seconds.
idle_of() {
  local pid=$1 n0 t0 w0 n1 t1 w1
  n0=$(cpu_ns "$pid"); t0=$(cpu_ticks "$pid"); w0=$(wakeups "$pid")
  sleep "$seconds"
  n1=$(cpu_ns "$pid"); t1=$(cpu_ticks "$pid"); w1=$(wakeups "$pid")
  awk -v n=$((n1 - n0)) -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN { printf "%.3f %% of one core over %d s (%.1f ms; user + system ticks %.2f %%), %.1f wake-ups a second\n",
             100 * n / 1e9 / s, s, n / 1e6, 100 * t / hz / s, w / s }'
}

# How many pixels of two pictures of one size differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# --- the figures -------------------------------------------------------------------

# A first run makes the TARN.HIS that the others start with.
d=$(game_dir)
start_game "$d"
sleep 3  # the notice about the missing TARN.HIS goes by
end_game
cp "$d/TARN.HIS" "$tmp/TARN.HIS"

if has idle; then
  # Each: what, how the game runs (env words), then "task" or "notask" and
  # "sound" or "quiet".
  echo "idle over $seconds s, every thread counted (wake-ups a second, processor use):"
  : >"$tmp/idle"
  : >"$tmp/idle.threads"
  idle_game() {
    local what=$1 env=$2 task=$3 sound=$4
    d=$(game_dir)
    read -r -a game_env <<<"$env"
    start_game "$d"
    if [ "$sound" = quiet ]; then
      click 320 457; click 200 115; click 510 365  # "Optionen", the sound off, "Zurück..."
    fi
    [ "$task" = task ] && click 68 422  # "Neue Aufgabe"
    park 160 100  # the pointer rests over the gauges
    sleep 1
    echo "$what|$(wakeups_of "$gpid" 2>"$tmp/threads")" >>"$tmp/idle"
    { echo "    $what:"; sed 's/^/  /' "$tmp/threads"; } >>"$tmp/idle.threads"
    end_game
    game_env=()
  }
  # Without a sound server: a runtime folder where none listens.
  mkdir -p "$tmp/no-server"
  quiet_env="-u PULSE_SERVER -u SDL_AUDIODRIVER XDG_RUNTIME_DIR=$tmp/no-server"
  idle_game "tarnzahl, main screen, no task" "$quiet_env" notask sound
  idle_game "tarnzahl, task, sound on, SDL's driver" "$quiet_env" task sound
  idle_game "tarnzahl, task, sound on, dummy driver" "SDL_AUDIODRIVER=dummy" task sound
  idle_game "tarnzahl, task, sound off" "$quiet_env" task quiet
  for server in pulseaudio pipewire; do
    name=PulseAudio
    [ "$server" = pipewire ] && name="PipeWire's PulseAudio"
    if ! sound_server_start "$server"; then
      echo "$name: no private server came"
      continue
    fi
    server_env="-u PULSE_SERVER -u SDL_AUDIODRIVER $(sound_server_env)"
    idle_game "tarnzahl, main screen, no task, $name" "$server_env" notask sound
    idle_game "tarnzahl, task, sound on, $name" "$server_env" task sound
    sound_server_stop
  done
  "$root/$build/idle_floor" &
  fpid=$!
  pids+=("$fpid")
  sleep 1
  echo "floor: a window, a strip every 2 s|$(wakeups_of "$fpid" 2>/dev/null)" >>"$tmp/idle"
  kill "$fpid"
  if start_sgt sgt-mines; then
    mwid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$sgt_pid" | head -1)
    sleep 0.5
    # The first click opens the field and starts the timer.
    read -r mw mh < <(xdotool getwindowgeometry "$mwid" | awk '/Geometry/ {split($2, a, "x"); print a[1], a[2]}')
    xdotool mousemove --window "$mwid" $((mw / 2)) $((mh / 2)) click 1
    sleep 1
    echo "sgt-mines, its timer running|$(wakeups_of "$sgt_pid" 2>/dev/null)" >>"$tmp/idle"
    kill "$sgt_pid"
  else
    echo "sgt-mines: not installed"
  fi
  awk -F'|' '
    {what[NR] = $1; split($2, f, " "); w[NR] = f[1]; c[NR] = f[2]; if ($1 ~ /^floor/) {fw = f[1]; fc = f[2]}}
    END {
      for (i = 1; i <= NR; ++i) {
        rw = fw > 0 ? sprintf("%.1f x", w[i] / fw) : "-"
        rc = fc > 0 ? sprintf("%.1f x", c[i] / fc) : "-"
        printf "  %-54s %6.2f wake-ups/s (%7s the floor)  %7.4f %% of a core (%8s the floor)\n", what[i], w[i], rw, c[i], rc
      }
    }' "$tmp/idle"
  echo "  threads of the game (voluntary context switches over $seconds s, processor time, each to the floor's whole):"
  floor=$(awk -F'|' '/^floor/ {print $2}' "$tmp/idle")
  awk -v floor="$floor" '
    BEGIN { split(floor, f, " "); fw = f[1]; fc = f[2] }
    / a second, / {
      match($0, /[0-9.]+ a second/); w = substr($0, RSTART, RLENGTH) + 0
      match($0, /[0-9.]+ % of one core/); c = substr($0, RSTART, RLENGTH) + 0
      rw = fw > 0 ? sprintf("%.1f x", w / fw) : "-"
      rc = fc > 0 ? sprintf("%.1f x", c / fc) : "-"
      printf "%s (%s, %s the floor)\n", $0, rw, rc
      next
    }
    { print }' "$tmp/idle.threads"
fi

if has memory; then
  d=$(game_dir)
  start_wm || true
  start_game "$d"
  click 68 422
  for _ in $(seq 2 10); do click 68 422; click 250 265; done  # "Neue Aufgabe", "Ja"
  click 380 63; click 405 97 3; click 335 63                   # scheme: strike, set, renew
  click 320 422; click 400 380; click 85 380; click 85 380; click 477 380  # help, four pages
  click 320 457                                                # "Optionen"
  click 200 215; click 200 180                                 #   symbol sets, "Set 1"
  click 200 265; click 505 345                                 #   background colours, "Abbrechen..."
  click 200 315; click 490 435                                 #   Top Ten, "Zurück..."
  click 200 115; click 200 115; click 200 165; click 200 165   #   sound and mouse buttons, twice each
  click 510 365                                                #   "Zurück..."
  click 194 457; click 477 365                                 # "Pause", "Weiter ..."
  click 230 22; click 477 365                                  # title button: pause
  click 446 422; click 40 455; click 530 440                   # reveal a symbol
  click 572 422; click 65 455; click 530 440                   # reveal a digit
  click 572 457; click 90 455; click 90 455; click 530 440     # check a guess
  click 545 22; click 545 22; click 545 22                     # the three levels
  click 194 422; click 250 265                                 # "Noch einmal", "Ja"
  click 446 457; click 250 265                                 # "Auflösung", "Ja"
  park 160 100
  echo "peak memory (VmHWM), ten tasks and every screen: $(vm_hwm "$gpid") at scale $scale"
  if [ "$have_wm" = 1 ]; then
    xdotool key alt+Return
    sleep 1
    xdotool key alt+Return
    sleep 1
    echo "  and after full screen ($(xdotool getdisplaygeometry | tr ' ' x)) and back: $(vm_hwm "$gpid")"
  fi
  end_game
  echo "  exit code $rc, TARN.HIS $(stat -c %s "$d/TARN.HIS") bytes"
  private_xvfb 1920x1080
fi

if has start; then
  d=$(game_dir)
  for _ in 1 2 3 4 5; do (cd "$d" && "$probe" start "$game") || true; done >"$tmp/start"
  echo "start to window: median $(awk '{print $2}' "$tmp/start" | median) ms," \
    "to first picture: median $(awk '{print $6}' "$tmp/start" | median) ms" \
    "(of 5: $(awk '{printf "%s ", $6}' "$tmp/start")ms)"
fi

if has raster; then
  echo "raster change of the whole screen until it is on the window (latency probe, 100 changes each):"
  printf "  %-22s %-10s %-10s %-8s %-8s %-18s\n" "window" "scale" "pixels" "median" "max" "back to back median"
  for setup in "1024x768 1" "1920x1080 2" "2560x1600 3" "1920x1080 full"; do
    set -- $setup
    private_screen "$1" "$2" || continue
    "$probe" raster 100 $([ "$2" = full ] && echo full) >"$tmp/raster"
    win=$(awk '/^raster change/ {print $8}' "$tmp/raster" | tr -d ,)
    factor=$2
    [ "$factor" = full ] && factor="full (2)"
    awk -v win="$win" -v f="$factor" '
      /on the window \(after quiet\)/ {m = $(NF - 4); x = $NF}
      /on the window \(back to back\)/ {b = $(NF - 4)}
      END { split(win, a, "x"); printf "  %-22s %-10s %-10s %-8s %-8s %-18s\n", win, f, sprintf("%.2f M", a[1] * a[2] / 1e6), m " ms", x " ms", b " ms" }' \
      "$tmp/raster"
  done
  private_xvfb 1920x1080
fi

if has picture; then
  golden=$root/tests/golden/main_no_task.png
  echo "picture against tests/golden/main_no_task.png (cursor at 300,200):"
  for setup in "1024x768 window" "1920x1080 window" "1920x1080 full"; do
    set -- $setup
    private_screen "$1" "$2" || continue
    d=$(game_dir)
    start_game "$d"
    if [ "$2" = full ]; then
      xdotool mousemove --window "$wid" 10 10 key alt+Return
      sleep 1
      wid=$(xdotool search --onlyvisible --name '^Tarnzahl$' | head -1)
    fi
    geometry=$(xdotool getwindowgeometry "$wid")
    size=$(awk '/Geometry/ {print $2}' <<<"$geometry")
    read -r ww wh < <(tr x ' ' <<<"$size")
    s=$(( ww / 640 < wh / 480 ? ww / 640 : wh / 480 ))
    ox=$(( (ww - 640 * s) / 2 )) oy=$(( (wh - 480 * s) / 2 ))
    # The window's origin on the screen, then the picture inside it.
    read -r wx wy < <(awk '/Position/ {split($2, a, ","); print a[1], a[2]}' <<<"$geometry")
    xdotool mousemove $((wx + ox + 300 * s + s / 2)) $((wy + oy + 200 * s + s / 2))
    sleep 0.5
    name=$figures/window_${2}_$1.png
    import -window root "$name"
    convert "$name" -crop "$((640 * s))x$((480 * s))+$((wx + ox))+$((wy + oy))" +repage "$tmp/picture.png"
    convert "$tmp/picture.png" -sample 640x480 "$tmp/sampled.png"
    convert "$tmp/sampled.png" -sample "$((640 * s))x$((480 * s))" "$tmp/blocks.png"
    blocks=$(differing "$tmp/blocks.png" "$tmp/picture.png")
    colours=$(convert "$tmp/picture.png" -unique-colors txt:- | awk 'NR > 1 {print $3}' | sort -u |
      grep -cvE '^#(000000|0000AA|00AA00|00AAAA|AA0000|AA00AA|AA5500|AAAAAA|555555|5555FF|55FF55|55FFFF|FF5555|FF55FF|FFFF55|FFFFFF)$' || true)
    # The cursor's 11 x 17 pixels at its hot spot are left out of the comparison.
    mask=(-fill black -draw "rectangle 300,200 310,216")
    convert "$tmp/sampled.png" "${mask[@]}" "$tmp/masked.png"
    convert "$golden" "${mask[@]}" "$tmp/golden_masked.png"
    differ=$(differing "$tmp/masked.png" "$tmp/golden_masked.png")
    cursor=$(differing "$tmp/sampled.png" "$golden")
    printf "  %-9s %-6s scale %d: %s colours outside the palette, %s pixels not in whole blocks, %s differ from the golden outside the cursor; cursor: %s pixels (%s)\n" \
      "$1" "$2" "$s" "$colours" "$blocks" "$differ" "$cursor" "$(basename "$name")"
    end_game
  done
  private_xvfb 1920x1080
fi

if has keen; then
  if start_sgt sgt-keen; then
    sleep 3
    echo "sgt-keen, idle:                    $(idle_of "$sgt_pid")"
    echo "sgt-keen, peak memory (VmHWM):     $(vm_hwm "$sgt_pid")"
    kill "$sgt_pid"
    for _ in 1 2 3 4 5; do "$probe" start "$sgt" || true; done >"$tmp/start" 2>/dev/null
    echo "sgt-keen, start to window: median $(awk '{print $2}' "$tmp/start" | median) ms," \
      "to first picture: median $(awk '{print $6}' "$tmp/start" | median) ms"
  else
    echo "sgt-keen: not installed"
  fi
fi

if has generator; then
  echo "task generator (median per task, each level):"
  "$root/$build/tarn_bench" --benchmark_filter=GenerateTask --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ { for (i = 1; i <= NF; ++i) if ($i ~ /^median_us=/) { split($i, a, "="); printf "  %s %s: %.1f us\n", $1, $NF, a[2] } }'
fi
