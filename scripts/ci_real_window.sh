#!/usr/bin/env bash
# The real program on a real X server: each run starts it under a private Xvfb
# in an empty directory and plays scripts/real_window_steps.txt with real
# pointer and key events from xdotool. Every "shot" of the window must equal,
# pixel for pixel, the bench's screen after the same steps
# (tests/tools/reference_screens.cpp), at scale 1 and at scale 2; the cursor's
# own 11 x 17 pixels are left out. After "Ende" TARN.HIS holds the run's
# settings and the name typed for the task solved on the way. A second start
# finds the settings again and ends by SIGTERM with the file written. The
# fatal starts (no display, no TARN.IMG, a short TARN.IMG) print their exact
# bytes and end with 1, the two with a display once their message window,
# shown until then, is dismissed. All of it once more with the program built with the
# address and undefined-behaviour sanitizers: no sanitizer report may come,
# and only leaks inside the system's own libraries are suppressed
# (scripts/lsan_suppressions.txt).
#
# Usage: scripts/ci_real_window.sh [--build DIR] [--asan-build DIR] [--no-asan]
#                                  [--scales "1 2"] [--asan-scales "2"] [--keep DIR]
#   --build DIR       the build to take the program and the reference tool from
#                     (built there first; default build-real-window, made if missing)
#   --asan-build DIR  the sanitizer build (default build-real-asan, made with
#                     -DTARN_SANITIZE=address,undefined if missing)
#   --keep DIR        keep the screenshots, references and logs in DIR
set -euo pipefail
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"
source scripts/private_xvfb.sh --library

build="build-real-window"
asan_build="build-real-asan"
asan=1
scales="1 2"
asan_scales="2"
keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --asan-build) asan_build=$2; shift 2 ;;
    --no-asan) asan=0; shift ;;
    --scales) scales=$2; shift 2 ;;
    --asan-scales) asan_scales=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
jobs=$(build_jobs)
steps_file=$root/scripts/real_window_steps.txt
suppressions=$root/scripts/lsan_suppressions.txt
started=$(date +%s)

scripts/setup.sh imagemagick

# --- Building --------------------------------------------------------------------

echo "== building the program and the reference tool in $build"
configure "$build"
cmake --build "$build" --target tarnzahl reference_screens -j"$jobs" >/dev/null
if [ "$asan" = 1 ]; then
  echo "== building the sanitizer program in $asan_build"
  configure "$asan_build" -DTARN_SANITIZE=address,undefined -DTARN_TESTS=OFF
  cmake --build "$asan_build" --target tarnzahl -j"$jobs" >/dev/null
  if ! nm "$asan_build/tarnzahl" 2>/dev/null | grep __asan_init >/dev/null; then
    echo "$asan_build/tarnzahl is not built with the address sanitizer" >&2
    exit 1
  fi
fi
build=$(cd "$build" && pwd)
[ "$asan" = 1 ] && asan_build=$(cd "$asan_build" && pwd)

# --- The working folder and what runs in it -------------------------------------------

work=$(mktemp -d)
game_pid=""
failures=0
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  xvfb_stop
  wait 2>/dev/null
  if [ -n "$keep" ]; then
    mkdir -p "$keep" && cp -r "$work"/. "$keep"/ && echo "pictures and logs kept in $keep"
  elif [ "$failures" -gt 0 ]; then
    echo "pictures and logs of the failed run kept in $work"
    return
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

echo "== reference screens from the bench"
"$build/reference_screens" "$steps_file" "$build/TARN.IMG" "$work/reference"
refs=$work/reference
# A second start with the file of the first shows the screen the first run had
# before its first task.
cp "$refs/main_green.ppm" "$refs/restart.ppm"

# The environment of every start: no sound device needed, and the sanitizers'
# settings (harmless for the plain build).
run_env=(SDL_AUDIODRIVER=dummy
         "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
         "LSAN_OPTIONS=suppressions=$suppressions:print_suppressions=0"
         "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

start_game() {  # binary, directory, log name
  (cd "$2" && exec env "${run_env[@]}" "$1" >"$work/$3.out" 2>"$work/$3.err") &
  game_pid=$!
}

# Waits up to 20 s for the game to end; its exit code in exit_code (124: it
# did not end and was killed).
exit_code=0
wait_game() {
  exit_code=124
  if wait_for_exit "$game_pid" 400 0.05; then
    exit_code=$exit_status
    game_pid=""
    return
  fi
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# No sanitizer may have spoken in the log.
check_log() {  # log name, what
  if grep -qE "Sanitizer|runtime error|SUMMARY:" "$work/$1.err"; then
    fail "$2: a sanitizer report (in $work/$1.err):"
    sed -n 1,60p "$work/$1.err"
  fi
}

window=""
scale=1
find_window() {
  wait_until 200 0.05 window_named '^Tarnzahl$' || return 1
  local WIDTH=0 HEIGHT=0
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  scale=$((WIDTH / 640))
  [ "$WIDTH" -eq $((640 * scale)) ] && [ "$HEIGHT" -eq $((480 * scale)) ]
}

# --- Pictures ------------------------------------------------------------------------

shots=""
px() { echo $(($1 * scale)); }

park() { xdotool mousemove --window "$window" "$(px "$1")" "$(px "$2")"; }

capture() {  # name
  import -window "$window" "$shots/$1.ppm"
}

# The screenshot against the bench's screen, both with the cursor's rectangle
# at the parking place painted over. Prints the number of differing pixels.
differing_pixels() {  # name, park x, park y
  local x1 y1 x2 y2
  x1=$(px "$2")
  y1=$(px "$3")
  x2=$(($(px $(($2 + 11))) - 1))
  y2=$(($(px $(($3 + 17))) - 1))
  local mask=(+antialias -fill '#ff00ff' -draw "rectangle $x1,$y1,$x2,$y2")
  convert "$refs/$1.ppm" -sample "$((100 * scale))%" "${mask[@]}" "$work/ref.ppm"
  convert "$shots/$1.ppm" "${mask[@]}" "$work/win.ppm"
  # compare tells the count on standard error.
  # shellcheck disable=SC2069
  compare -metric AE "$work/win.ppm" "$work/ref.ppm" null: 2>&1 >/dev/null || true
}

# From parking the pointer to the picture (as the bench counts it).
park_time=0.15

shot() {  # name, park x, park y
  park "$2" "$3"
  sleep "$park_time"
  local ae=""
  # A slow start (the sanitizer build) may still be drawing: a few tries.
  for _ in 1 2 3 4 5; do
    capture "$1"
    ae=$(differing_pixels "$@")
    [ "$ae" = 0 ] && break
    sleep 0.3
  done
  if [ "$ae" = 0 ]; then
    compared=$((compared + 1))
  else
    compare "$work/win.ppm" "$work/ref.ppm" "$shots/$1.diff.png" 2>/dev/null || true
    fail "$label: $1 differs from the bench in $ae pixels (see $shots/$1.diff.png)"
  fi
}

look() {  # name, park x, park y
  park "$2" "$3"
  sleep "$park_time"
  capture "$1"
}

same() {
  local ae
  ae=$(compare -metric AE "$shots/$1.ppm" "$shots/$2.ppm" null: 2>&1 || true)
  [ "$ae" = 0 ] || fail "$label: $1 is not the same picture as $2 ($ae pixels differ)"
}

crop() {  # picture, x1 y1 x2 y2 (screen pixels), out
  convert "$1" -crop "$(px $(($4 - $2 + 1)))x$(px $(($5 - $3 + 1)))+$(px "$2")+$(px "$3")" +repage "$6"
}

differs() {  # name, other, x1 y1 x2 y2
  crop "$shots/$1.ppm" "$3" "$4" "$5" "$6" "$work/a.ppm"
  crop "$shots/$2.ppm" "$3" "$4" "$5" "$6" "$work/b.ppm"
  local ae
  ae=$(compare -metric AE "$work/a.ppm" "$work/b.ppm" null: 2>&1 || true)
  [ "$ae" != 0 ] || fail "$label: $1 does not differ from $2 in ($3,$4)-($5,$6): the click had no effect"
}

# --- Input ---------------------------------------------------------------------------

button() { [ "${1:-left}" = right ] && echo 3 || echo 1; }

# The time after a click, a tap or a key before the next step (as the bench counts it).
settle_time=0.15

click() {  # x y [left|right]
  local b
  b=$(button "${3:-left}")
  xdotool mousemove --window "$window" "$(px "$1")" "$(px "$2")" mousedown "$b" sleep 0.05 mouseup "$b"
  sleep "$settle_time"
}

quick() {  # x y [left|right]
  local b
  b=$(button "${3:-left}")
  xdotool mousemove --window "$window" "$(px "$1")" "$(px "$2")" mousedown "$b" mouseup "$b"
  sleep "$settle_time"
}

tap() {  # x y x2 y2
  xdotool mousemove --window "$window" "$(px "$1")" "$(px "$2")" mousedown 1 mouseup 1 \
    mousemove --window "$window" "$(px "$3")" "$(px "$4")"
  sleep "$settle_time"
}

# The cells of the task (rows at y 205, 265, 330; twelve columns) and the
# symbol cells of the scheme (x 335), each 21 x 21: a symbol stands in the
# task when one of the task's cells shows its scheme cell. Prints the symbols.
symbols_in_task() {  # picture
  local args=() k x y
  local row_y=(53 85 121 155 189 223 257 291 325 359)
  for k in 0 1 2 3 4 5 6 7 8 9; do
    args+=('(' -clone 0 -crop "$(px 21)x$(px 21)+$(px 335)+$(px "${row_y[$k]}")" +repage ')')
  done
  for y in 205 265 330; do
    for x in 25 45 65 85 120 140 160 180 215 235 255 275; do
      args+=('(' -clone 0 -crop "$(px 21)x$(px 21)+$(px "$x")+$(px "$y")" +repage ')')
    done
  done
  local sums
  mapfile -t sums < <(convert "$1" "${args[@]}" -delete 0 -format '%#\n' info:)
  for k in 0 1 2 3 4 5 6 7 8 9; do
    for c in $(seq 10 45); do
      if [ "${sums[$k]}" = "${sums[$c]}" ]; then
        echo "$k"
        break
      fi
    done
  done
}

# The symbols of the running task, from a picture taken under that name, in
# used; fewer than the least that the task shows fail the run (1).
task_symbols() {  # name, least
  look "$1" 639 479
  mapfile -t used < <(symbols_in_task "$shots/$1.ppm")
  [ "${#used[@]}" -ge "$2" ] && return
  fail "$label: the task's symbols were not found on the screen"
  return 1
}

# The running task solved through "Sym. verraten" (1000 points each): each of
# its symbols is revealed and so set; with nine set the tenth follows by itself.
solve() {
  local used
  task_symbols solve_start 2 || return 0
  [ "${#used[@]}" -gt 9 ] && used=("${used[@]:0:9}")
  echo "   the task shows symbols ${used[*]}"
  crop "$shots/solve_start.ppm" 388 410 504 435 "$work/strip.ppm"
  local k n=0
  for k in "${used[@]}"; do
    n=$((n + 1))
    click 446 422                       # Sym. verraten
    click $((40 + 25 * k)) 455          # symbol k
    click 530 440                       # Weiter ...: paid, and the digit set
    # The set signal and the strikes take their time; then the command
    # buttons come back, except after the last, which brings the verdict.
    if [ "$n" = "${#used[@]}" ]; then
      sleep 1.5
    else
      wait_for_strip
    fi
  done
}

# A digit set from the keyboard: the cursor keys down to the row of a symbol
# the task shows (the cursor starts on the first row), then the key 5; the
# task's cells of that symbol show the digit.
keyset() {
  local used
  task_symbols keyset_start 1 || return 0
  local k=${used[0]} i
  for ((i = 0; i < k; i++)); do xdotool key Down; done
  xdotool key 5
  settle
  look keyset_done 639 479
  differs keyset_done keyset_start 10 155 315 400
}

strip_back() {
  capture strip_poll
  crop "$shots/strip_poll.ppm" 388 410 504 435 "$work/strip_now.ppm"
  [ "$(compare -metric AE "$work/strip_now.ppm" "$work/strip.ppm" null: 2>&1 || true)" = 0 ]
}

wait_for_strip() {
  wait_until 50 0.1 strip_back || fail "$label: the command buttons did not come back after a hint"
}

# Waits until the picture stands still for a quarter of a second (a set in
# the scheme strikes cell after cell, each with its signal).
settle() {
  local ae
  capture settle_a
  for _ in $(seq 40); do
    sleep 0.25
    capture settle_b
    ae=$(compare -metric AE "$shots/settle_a.ppm" "$shots/settle_b.ppm" null: 2>&1 || true)
    [ "$ae" = 0 ] && return
    mv "$shots/settle_b.ppm" "$shots/settle_a.ppm"
  done
  fail "$label: the picture did not come to rest"
}

# Plays the steps file on the window.
play_steps() {
  local verb a b c d e f
  while read -r verb a b c d e f; do
    case $verb in
      ''|'#'*) ;;
      wait) sleep "$(awk -v ms="$a" 'BEGIN { print ms / 1000 }')" ;;
      click) click "$a" "$b" "${c:-left}" ;;
      quick) quick "$a" "$b" "${c:-left}" ;;
      tap) tap "$a" "$b" "$c" "$d" ;;
      shot) shot "$a" "$b" "$c" ;;
      look) look "$a" "$b" "$c" ;;
      same) same "$a" "$b" ;;
      differs) differs "$a" "$b" "$c" "$d" "$e" "$f" ;;
      key) xdotool key "$a"; sleep "$settle_time" ;;
      type) xdotool type --delay 60 "$a"; sleep "$settle_time" ;;
      settle) settle ;;
      solve) solve ;;
      keyset) keyset ;;
      *) echo "unknown step: $verb" >&2; exit 2 ;;
    esac
  done < <(sed 's/#.*//' "$steps_file")
}

# --- TARN.HIS ------------------------------------------------------------------------

hex_at() { od -An -tx1 -v -j "$2" -N "$3" "$1" | tr -d ' \n'; }
# The bytes of a printf format (escapes such as \x81 allowed) in hex.
# shellcheck disable=SC2059
hex_of() { printf "$1" | od -An -tx1 -v | tr -d ' \n'; }

check_file() {  # file, what, date text(s) the score may carry
  local file=$1 what=$2
  shift 2
  [ -f "$file" ] || { fail "$what: no TARN.HIS"; return; }
  local size
  size=$(stat -c %s "$file")
  [ "$size" = 1054 ] || fail "$what: TARN.HIS has $size bytes"
  # The last name, the settings text (Schwer, right button sets, set 2, sound on), green.
  [ "$(hex_at "$file" 0 7)" = "$(hex_of '\x06J\x81rgen')" ] || fail "$what: the last name is not Jürgen"
  [ "$(hex_at "$file" 21 5)" = "$(hex_of '\x042011')" ] || fail "$what: the settings text is $(hex_at "$file" 21 5)"
  [ "$(hex_at "$file" 32 2)" = "0200" ] || fail "$what: the background colour is $(hex_at "$file" 32 2)"
  # Schwer's first place: record 21.
  [ "$(hex_at "$file" 714 7)" = "$(hex_of '\x06J\x81rgen')" ] || fail "$what: Schwer's first place is not Jürgen's"
  local date_ok=0 day
  for day in "$@"; do [ "$(hex_at "$file" 735 9)" = "$(hex_of "\\x08$day")" ] && date_ok=1; done
  [ "$date_ok" = 1 ] || fail "$what: the first place's date is $(hex_at "$file" 735 9), not $*"
  local points
  points=$(od -An -td2 -j 744 -N 2 "$file" | tr -d ' ')
  [ "$points" -gt 0 ] || fail "$what: the first place has $points points"
}

# --- One program: a whole run at each scale, then the fatal starts ---------------------

compared=0
label=""

session() {  # binary, kind, scale, screen size
  local bin=$1 kind=$2 want=$3 screen=$4
  label="$kind, scale $want"
  echo "== $label: $screen"
  local t0=$SECONDS
  local dir=$work/$kind-s$want
  shots=$dir-shots
  mkdir -p "$dir" "$shots"
  cp "$build/TARN.IMG" "$dir/"
  private_xvfb "$screen"
  local day_before day_after
  day_before=$(date +%d.%m.%y)
  start_game "$bin" "$dir" "$kind-s$want-first"
  # On a loaded machine a start can find its fresh server not yet willing to
  # take it (the game then stops at once with the hardware message): once
  # more, on a new server.
  local found=0
  find_window && found=1
  if [ $found = 0 ] && [ -z "$window" ] && ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid" 2>/dev/null || true
    echo "   the game found no display; started again on a new server"
    xvfb_stop
    private_xvfb "$screen"
    start_game "$bin" "$dir" "$kind-s$want-first"
    find_window && found=1
  fi
  if [ $found = 0 ]; then
    fail "$label: no window of 640 x 480 times a whole factor"
  elif [ "$scale" != "$want" ]; then
    fail "$label: the window came at scale $scale"
  else
    play_steps
  fi
  wait_game
  day_after=$(date +%d.%m.%y)
  [ "$exit_code" = 0 ] || fail "$label: after Ende the exit code is $exit_code"
  [ -s "$work/$kind-s$want-first.out" ] && fail "$label: something on standard output"
  check_log "$kind-s$want-first" "$label"
  check_file "$dir/TARN.HIS" "$label, after Ende" "$day_before" "$day_after"
  if [ ! -f "$dir/TARN.HIS" ]; then
    xvfb_stop
    return
  fi

  # A second start finds the settings again (the same picture as before the
  # first task) and ends by SIGTERM while a task runs, writing the same file.
  cp "$dir/TARN.HIS" "$work/saved.his"
  start_game "$bin" "$dir" "$kind-s$want-second"
  if find_window; then
    sleep 0.5
    shot restart 639 479
    click 68 422
    sleep 0.5
    kill -TERM "$game_pid"
  else
    fail "$label: no window on the second start"
  fi
  wait_game
  [ "$exit_code" = 0 ] || fail "$label: after SIGTERM the exit code is $exit_code"
  check_log "$kind-s$want-second" "$label, SIGTERM"
  cmp -s "$dir/TARN.HIS" "$work/saved.his" || fail "$label: after SIGTERM TARN.HIS is not the file read at the start"
  xvfb_stop
  echo "   $((SECONDS - t0)) s"
}

# Fatal starts: the exact bytes on standard output and exit code 1, and no
# TARN.HIS written.
fatal() {  # binary, kind, case, expected message
  local bin=$1 kind=$2 what=$3 message=$4
  local dir=$work/$kind-fatal-$what
  mkdir -p "$dir"
  head -c 1054 /dev/zero >"$dir/TARN.HIS"
  case $what in
    no-display) cp "$build/TARN.IMG" "$dir/" ;;
    no-image) ;;
    short-image) head -c 2559 "$build/TARN.IMG" >"$dir/TARN.IMG" ;;
  esac
  if [ "$what" = no-display ]; then
    (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY "${run_env[@]}" "$bin" >"$work/$kind-$what.out" 2>"$work/$kind-$what.err" </dev/null) &
  else
    (cd "$dir" && env "${run_env[@]}" "$bin" >"$work/$kind-$what.out" 2>"$work/$kind-$what.err" </dev/null) &
  fi
  game_pid=$!
  # Where a display is, the message also shows in a window until "OK".
  [ "$what" = no-display ] || dismiss_message "$kind, $what"
  wait_game
  [ "$exit_code" = 1 ] || fail "$kind, $what: exit code $exit_code"
  printf '\aABBRUCH : %s\n' "$message" >"$work/expected.out"
  cmp -s "$work/$kind-$what.out" "$work/expected.out" ||
    fail "$kind, $what: standard output is $(od -An -c "$work/$kind-$what.out" | tr -s ' ' | head -c 300)"
  check_log "$kind-$what" "$kind, $what"
  [ "$(hex_at "$dir/TARN.HIS" 0 1054)" = "$(head -c 1054 /dev/zero | od -An -tx1 -v | tr -d ' \n')" ] ||
    fail "$kind, $what: TARN.HIS was written"
}

# The message window of a fatal start: the game's title, no class; "OK" clicked.
dismiss_message() {  # what
  local window=""
  if ! wait_until 200 0.05 message_window; then
    fail "$1: no message window"
    return
  fi
  sleep 0.3
  [ "$(xdotool getwindowname "$window")" = Tarnzahl ] || fail "$1: the message window's title is not Tarnzahl"
  click_message_ok "$window"
}

screen_of() { [ "$1" = 1 ] && echo 1024x768 || echo 1280x1024; }

program() {  # binary, kind, scales
  local bin=$1 kind=$2 s
  for s in $3; do session "$bin" "$kind" "$s" "$(screen_of "$s")"; done
  echo "== $kind: fatal starts"
  fatal "$bin" "$kind" no-display "  VGA-Karte und -Monitor sind erforderlich !"
  private_xvfb 1024x768
  fatal "$bin" "$kind" no-image "TARN.IMG nicht gefunden. Tarnzahl beendet..."
  fatal "$bin" "$kind" short-image "Fehler beim Lesen von TARN.IMG. Tarnzahl beendet..."
  xvfb_stop
}

program "$build/tarnzahl" plain "$scales"
[ "$asan" = 1 ] && program "$asan_build/tarnzahl" sanitized "$asan_scales"

echo "== $compared screens equal to the bench's, $failures failures, $(($(date +%s) - started)) s"
[ "$failures" = 0 ]
