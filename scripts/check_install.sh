#!/usr/bin/env bash
# The game installed the way a player gets it, and checked from outside.
#
# 1. cmake --install into a temporary prefix with a blank in its name: the
#    files in their places, the icons in their sizes, the launcher sound sh.
# 2. The launcher without a display, with a temporary HOME: the player's
#    folder made (under XDG_DATA_HOME, HOME, or the home of the user database),
#    TARN.IMG placed, the game started and stopped with its message; a
#    TARN.IMG of the player's own kept, a link that points nowhere replaced;
#    the launcher's own errors.
# 3. The launcher under a private Xvfb: the game's window, the game running
#    in the player's folder, "Ende" clicked, TARN.HIS written there; the
#    launcher's error in a window until it is dismissed.
# 4. The desktop entry, the AppStream data and the manual page through their
#    validators; one version in all of them.
# 5. cpack's Debian package: its fields, dependencies and file list.
# 6. With --system: the package installed on this machine with apt, played
#    as in 3, removed with apt, and nothing of it left behind.
#
# Usage: scripts/check_install.sh [--build DIR] [--no-setup] [--no-build] [--system] [--keep DIR]
#   --build DIR   the build to install from (default build-install, made if missing)
#   --no-setup    installs no packages; checks whose tools are missing are skipped
#   --no-build    takes the build as it is (ctest runs the script so)
#   --system      also step 6: needs root, installs and removes the package
#   --keep DIR    keeps the package and the logs in DIR
# Prints one line per check and "N passed, N failed, N skipped" at the end;
# exits 1 when a check failed, 77 when every check was skipped.
set -euo pipefail
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"
source scripts/private_xvfb.sh --library

build="build-install"
setup=1
make=1
system=0
keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --no-setup) setup=0; shift ;;
    --no-build) make=0; shift ;;
    --system) system=1; shift ;;
    --keep) keep=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
started=$(date +%s)

if [ "$setup" = 1 ]; then
  # desktop-file-utils and appstream for the validators, dpkg-dev for the
  # package's dependencies.
  scripts/setup.sh desktop-file-utils appstream dpkg-dev
fi
if [ "$make" = 1 ]; then
  jobs=$(build_jobs)
  configure "$build" -DTARN_TESTS=OFF
  echo "== building in $build"
  cmake --build "$build" -j"$jobs" >/dev/null
fi
build=$(cd "$build" && pwd)

# --- Reporting ------------------------------------------------------------------------

passed=0
failed=0
skipped=0
ok() { passed=$((passed + 1)); echo "ok    $1"; }
fail() { failed=$((failed + 1)); echo "FAIL  $1${2:+: $2}"; }
skip() { skipped=$((skipped + 1)); echo "skip  $1${2:+: $2}"; }
check() {  # what, then a command that must succeed
  local what=$1
  shift
  if "$@" >"$work/out" 2>&1; then ok "$what"; else fail "$what" "$(head -c 600 "$work/out")"; fi
}
have() { command -v "$1" >/dev/null 2>&1; }

work=$(mktemp -d)
game_pid=""
cleanup() {
  set +e
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  xvfb_stop
  wait 2>/dev/null
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp -r "$work"/package/*.deb "$work"/*.log "$keep"/ 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

version=$(sed -n 's/^project(Tarnzahl VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no VERSION in CMakeLists.txt's project()" >&2; exit 1; }

# --- 1. The install --------------------------------------------------------------------

prefix="$work/pre fix"
echo "== cmake --install into $prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  fail "cmake --install" "$(tail -5 "$work/install.log")"
  echo "$passed passed, $failed failed, $skipped skipped"
  exit 1
fi
ok "cmake --install"

expected_files() {  # the installed files, relative to the prefix, sorted
  cat <<EOF | sort
bin/tarnzahl
lib/games/tarnzahl/tarnzahl
share/applications/tarnzahl.desktop
share/doc/tarnzahl/copyright
share/games/tarnzahl/TARN.IMG
share/icons/hicolor/128x128/apps/tarnzahl.png
share/icons/hicolor/16x16/apps/tarnzahl.png
share/icons/hicolor/256x256/apps/tarnzahl.png
share/icons/hicolor/32x32/apps/tarnzahl.png
share/icons/hicolor/48x48/apps/tarnzahl.png
share/icons/hicolor/64x64/apps/tarnzahl.png
share/icons/hicolor/scalable/apps/tarnzahl.svg
share/man/man6/tarnzahl.6.gz
share/metainfo/de.tarnzahl.tarnzahl.metainfo.xml
EOF
}
same_file_list() {  # folder
  diff <(expected_files) <(cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
}
check "the installed files are exactly the game's" same_file_list "$prefix"
check "the launcher and the game are executable" test -x "$prefix/bin/tarnzahl" -a -x "$prefix/lib/games/tarnzahl/tarnzahl"
check "the installed TARN.IMG is the built one" cmp "$build/TARN.IMG" "$prefix/share/games/tarnzahl/TARN.IMG"
check "the launcher parses as POSIX sh" sh -n "$prefix/bin/tarnzahl"
launcher_paths() {
  grep -qxF "game='$prefix/lib/games/tarnzahl/tarnzahl'" "$prefix/bin/tarnzahl" &&
    grep -qxF "image='$prefix/share/games/tarnzahl/TARN.IMG'" "$prefix/bin/tarnzahl"
}
check "the launcher names the installed game and TARN.IMG" launcher_paths

png_size() {  # file: "width height" from the PNG header
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}
icon_sizes() {
  local n
  for n in 16 32 48 64 128 256; do
    local f="$prefix/share/icons/hicolor/${n}x${n}/apps/tarnzahl.png"
    [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "$f is no PNG"; return 1; }
    [ "$(png_size "$f")" = "$n $n" ] || { echo "$f is $(png_size "$f"), not $n x $n"; return 1; }
  done
  grep -q '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64"' \
    "$prefix/share/icons/hicolor/scalable/apps/tarnzahl.svg" && grep -q '</svg>' "$prefix/share/icons/hicolor/scalable/apps/tarnzahl.svg"
}
check "the icons have their sizes" icon_sizes
if have xmllint; then
  check "the scalable icon is well-formed XML" xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/tarnzahl.svg"
else
  skip "the scalable icon is well-formed XML" "no xmllint"
fi

# --- 2. The launcher without a display ------------------------------------------------------

launcher="$prefix/bin/tarnzahl"
installed_image="$prefix/share/games/tarnzahl/TARN.IMG"
fatal_display=$(printf '\aABBRUCH :   VGA-Karte und -Monitor sind erforderlich !\n')
# A stand-in for the user database, for the start without HOME.
mkdir -p "$work/bin"
printf '#!/bin/sh\n[ "$1" = passwd ] && echo "player:x:$(id -u):$(id -g)::$FAKE_HOME:/bin/sh"\n' >"$work/bin/getent"
chmod +x "$work/bin/getent"

# Each start of the launcher in an empty folder of its own, so that whatever
# it makes in the wrong place shows there (and not in the source tree).
mkdir -p "$work/start"
starts=0
run_without_display() {  # environment settings for env -i; output and code in $work/run.*
  starts=$((starts + 1))
  start="$work/start $starts"
  mkdir "$start"
  (cd "$start" && env -i PATH="$work/bin:/usr/bin:/bin" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@" \
    "$launcher" </dev/null >"$work/run.out" 2>"$work/run.err")
  echo $? >"$work/run.code"
}
expect_game_stopped() {  # folder: the game ran there and stopped for want of a display
  local folder=$1
  [ "$(cat "$work/run.code")" = 1 ] || { echo "exit code $(cat "$work/run.code"), stderr: $(cat "$work/run.err")"; return 1; }
  [ "$(cat "$work/run.out")" = "$fatal_display" ] || { echo "printed: $(od -c "$work/run.out" | head -3)"; return 1; }
  [ -d "$folder" ] || { echo "no folder $folder"; return 1; }
  [ "$(stat -c %a "$folder")" = 700 ] || { echo "$folder has mode $(stat -c %a "$folder")"; return 1; }
  [ ! -e "$folder/TARN.HIS" ] || { echo "a stopped start wrote TARN.HIS"; return 1; }
  [ -z "$(find "$folder" -name '.TARN.IMG.*')" ] || { echo "a partial copy was left"; return 1; }
  [ -z "$(ls -A "$start")" ] || { echo "made in the folder it started in: $(ls -A "$start")"; return 1; }
}
case_folder() {  # name of a case: its own empty folder
  local d="$work/case $1"
  mkdir -p "$d"
  echo "$d"
}

placed() {  # where HOME or XDG_DATA_HOME lead, TARN.IMG is placed
  local how=$1 d
  d=$(case_folder "$how")
  case $how in
    home) run_without_display HOME="$d/home"; folder="$d/home/.local/share/tarnzahl" ;;
    xdg) run_without_display HOME="$d/home" XDG_DATA_HOME="$d/data"; folder="$d/data/tarnzahl" ;;
    xdg-relative) run_without_display HOME="$d/home" XDG_DATA_HOME="data"; folder="$d/home/.local/share/tarnzahl" ;;
    xdg-without-home) run_without_display XDG_DATA_HOME="$d/data"; folder="$d/data/tarnzahl" ;;
    no-home) run_without_display FAKE_HOME="$d/passwd home"; folder="$d/passwd home/.local/share/tarnzahl" ;;
    relative-home) run_without_display HOME="home" FAKE_HOME="$d/passwd home"; folder="$d/passwd home/.local/share/tarnzahl" ;;
  esac
  expect_game_stopped "$folder" || return 1
  cmp "$installed_image" "$folder/TARN.IMG" || return 1
  [ "$how" != xdg ] || [ ! -e "$d/home" ] || { echo "XDG_DATA_HOME is set, yet HOME was used"; return 1; }
}
check "the folder under HOME (~/.local/share/tarnzahl), TARN.IMG placed, the game started" placed home
check "the folder under XDG_DATA_HOME" placed xdg
check "a relative XDG_DATA_HOME is ignored" placed xdg-relative
check "XDG_DATA_HOME without HOME" placed xdg-without-home
check "without HOME: the home of the user database" placed no-home
check "a relative HOME: the home of the user database" placed relative-home

kept() {  # the player's own TARN.IMG stays as it is; a link that points nowhere is replaced
  local how=$1 d folder
  d=$(case_folder "kept $how")
  folder="$d/home/.local/share/tarnzahl"
  mkdir -p "$folder"
  chmod 700 "$folder"
  case $how in
    file) printf 'pictures of my own' >"$folder/TARN.IMG" ;;
    link) printf 'pictures of my own' >"$d/mine"; ln -s "$d/mine" "$folder/TARN.IMG" ;;
    dangling-link) ln -s "$d/nowhere" "$folder/TARN.IMG" ;;
  esac
  cp -P "$folder/TARN.IMG" "$d/before"
  run_without_display HOME="$d/home"
  expect_game_stopped "$folder" || return 1
  case $how in
    file) cmp "$d/before" "$folder/TARN.IMG" ;;
    link) [ -L "$folder/TARN.IMG" ] && [ "$(readlink "$folder/TARN.IMG")" = "$d/mine" ] &&
      [ "$(cat "$d/mine")" = 'pictures of my own' ] ;;
    dangling-link)
      [ ! -L "$folder/TARN.IMG" ] || { echo "the link is still there"; return 1; }
      cmp "$installed_image" "$folder/TARN.IMG" && [ ! -e "$d/nowhere" ] ;;
  esac
}
check "a TARN.IMG of the player's own is kept" kept file
check "a link named TARN.IMG to a file of the player's is kept" kept link
check "a link named TARN.IMG that points nowhere is replaced by the installed TARN.IMG" kept dangling-link

refused() {  # the launcher's own errors: exit code, then its message's start
  local what=$1 d
  d=$(case_folder "refused $what")
  case $what in
    no-folder)
      printf 'x' >"$d/file"
      run_without_display HOME="$d/home" XDG_DATA_HOME="$d/file"
      [ "$(cat "$work/run.code")" = 1 ] && grep -q "^tarnzahl: der Ordner $d/file/tarnzahl kann nicht angelegt werden" "$work/run.err" ;;
    nowhere)
      run_without_display FAKE_HOME=""
      [ "$(cat "$work/run.code")" = 1 ] && grep -q "^tarnzahl: kein Ordner für das Spiel" "$work/run.err" ;;
    argument)
      env -i "$launcher" --fullscreen >/dev/null 2>"$work/run.err" && return 1
      [ $? = 2 ] && grep -q "^tarnzahl: unbekanntes Argument: --fullscreen" "$work/run.err" ;;
    no-code)
      env -i "$launcher" --aufgabe >/dev/null 2>"$work/run.err" && return 1
      [ $? = 2 ] && grep -q "^tarnzahl: --aufgabe braucht genau einen Code" "$work/run.err" ;;
  esac
  local result=$?
  [ "$result" = 0 ] || { cat "$work/run.err"; return 1; }
  [ ! -s "$work/run.out" ] || { echo "the game was started: $(cat "$work/run.out")"; return 1; }
}
check "a folder that cannot be made stops the launcher" refused no-folder
check "neither HOME nor XDG_DATA_HOME nor a home: the launcher says so" refused nowhere
check "an unknown argument stops the launcher with 2" refused argument
check "--aufgabe without its code stops the launcher with 2" refused no-code
check "tarnzahl --version names the project's version" test "$("$launcher" --version)" = "Tarnzahl $version"

# --- 3. The launcher under Xvfb -----------------------------------------------------------

start_xvfb() {
  xvfb_start 1280x1024 && display=$xvfb_display
}

stop_game() {  # a game that a failed check left running
  if [ -n "$game_pid" ]; then
    kill -9 "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
  fi
  return 0
}

# Starts the launcher (or another command) on the display with a wiped
# environment, in the empty folder: its output in $work/NAME.out and .err.
launch() {  # name, then environment settings for env -i and the command
  local name=$1
  shift
  (cd "$work/start" && exec env -i PATH=/usr/bin:/bin DISPLAY="$display" SDL_AUDIODRIVER=dummy "$@" \
    </dev/null >"$work/$name.out" 2>"$work/$name.err") &
  game_pid=$!
}

play_to_the_end() {  # launcher, the game's program, a HOME: start, click "Ende", read TARN.HIS
  local start=$1 program=$2 home=$3 folder window=""
  folder="$home/.local/share/tarnzahl"
  mkdir -p "$home"
  launch play HOME="$home" "$start"
  DISPLAY=$display wait_until 200 0.05 window_named '^Tarnzahl$' ||
    { echo "no window came: $(cat "$work/play.out" "$work/play.err")"; return 1; }
  # The launcher made way for the game: the same process, now the game, in the player's folder.
  [ "$(readlink "/proc/$game_pid/exe")" = "$(readlink -f "$program")" ] ||
    { echo "process $game_pid runs $(readlink "/proc/$game_pid/exe")"; return 1; }
  [ "$(readlink "/proc/$game_pid/cwd")" = "$folder" ] ||
    { echo "the game runs in $(readlink "/proc/$game_pid/cwd")"; return 1; }
  # The window's class is the program's name, which the desktop entry's StartupWMClass names.
  DISPLAY=$display xdotool search --class '^tarnzahl$' | grep -qx "$window" ||
    { echo "the window's class is not tarnzahl"; return 1; }
  # The first start tells for 3 s that TARN.HIS is missing; then "Ende",
  # which asks nothing while no task runs, in window pixels at the window's scale.
  sleep 4
  local width scale
  width=$(DISPLAY=$display xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
  scale=$((width / 640))
  [ "$scale" -ge 1 ] || scale=1
  DISPLAY=$display xdotool mousemove --window "$window" $((68 * scale)) $((457 * scale)) click 1
  wait_for_exit "$game_pid" 150 0.1 || { echo "the game did not end after Ende"; return 1; }
  game_pid=""
  [ "$exit_status" = 0 ] || { echo "the game ended with $exit_status: $(cat "$work/play.out" "$work/play.err")"; return 1; }
  [ "$(stat -c %s "$folder/TARN.HIS" 2>/dev/null)" = 1054 ] ||
    { echo "no TARN.HIS of 1054 bytes in $folder: $(ls -la "$folder")"; return 1; }
  [ "$(find "$home" -name TARN.HIS | wc -l)" = 1 ] || { echo "TARN.HIS elsewhere too"; return 1; }
}

# The launcher's own error where a display is: on standard error as ever, and
# in a window with the same line (the game's program shows it, with the
# game's title and without a class) until "OK" is clicked; exit code 1.
error_in_a_window() {
  local d window=""
  d=$(case_folder "error in a window")
  printf 'x' >"$d/file"
  launch error HOME="$d/home" XDG_DATA_HOME="$d/file" "$launcher"
  DISPLAY=$display wait_until 200 0.05 message_window ||
    { echo "no window came: $(cat "$work/error.err")"; return 1; }
  sleep 0.3
  [ "$(DISPLAY=$display xdotool getwindowname "$window")" = Tarnzahl ] || { echo "the window's title is not Tarnzahl"; return 1; }
  DISPLAY=$display import -window root "$work/error_window.png" 2>/dev/null || true
  ended "$game_pid" && { echo "the launcher did not wait for the message to be dismissed"; return 1; }
  DISPLAY=$display click_message_ok "$window"
  wait_for_exit "$game_pid" 100 0.05 || { echo "the launcher did not end after OK"; return 1; }
  game_pid=""
  [ "$exit_status" = 1 ] || { echo "exit code $exit_status"; return 1; }
  [ "$(cat "$work/error.err")" = "tarnzahl: der Ordner $d/file/tarnzahl kann nicht angelegt werden" ] ||
    { echo "standard error: $(cat "$work/error.err")"; return 1; }
}

# tarnzahl --aufgabe=CODE: the game starts with that task, whose code its
# window's title shows; a signal then ends it in order.
coded_start() {
  local d window=""
  d=$(case_folder "coded start")
  launch coded HOME="$d/home" "$launcher" --aufgabe=5yvk-p38b-5phv-s5jk
  DISPLAY=$display wait_until 200 0.05 window_named '^Tarnzahl .* Aufgabe 5YVK-P38B-5PHV-S5JK$' ||
    { echo "no window with the task's code came: $(cat "$work/coded.err")"; return 1; }
  kill -TERM "$game_pid"
  wait "$game_pid" || { echo "the game ended with $?"; return 1; }
  game_pid=""
}

if have Xvfb && have xdotool; then
  if start_xvfb; then
    check "under Xvfb: tarnzahl --aufgabe=CODE starts that task, its code in the window's title" coded_start
    stop_game
    check "under Xvfb: the game in the player's folder, Ende writes TARN.HIS there" \
      play_to_the_end "$launcher" "$prefix/lib/games/tarnzahl/tarnzahl" "$work/player one"
    stop_game
    if have xwininfo; then
      check "under Xvfb: the launcher's error shows in a window until it is dismissed" error_in_a_window
      stop_game
    else
      skip "under Xvfb: the launcher's error shows in a window until it is dismissed" "needs xwininfo"
    fi
  else
    fail "under Xvfb" "Xvfb did not start"
  fi
else
  skip "under Xvfb: the game in the player's folder, Ende writes TARN.HIS there" "needs Xvfb and xdotool"
fi

# --- 4. Validators and the one version ----------------------------------------------------------

desktop="$prefix/share/applications/tarnzahl.desktop"
metainfo="$prefix/share/metainfo/de.tarnzahl.tarnzahl.metainfo.xml"
if have desktop-file-validate; then
  # It prints hints without failing; any output counts here.
  desktop_valid() { desktop-file-validate "$desktop" && [ -z "$(desktop-file-validate "$desktop")" ]; }
  check "desktop-file-validate" desktop_valid
else
  skip "desktop-file-validate" "no desktop-file-utils"
fi
desktop_fields() {
  grep -qxF "Exec=\"$prefix/bin/tarnzahl\"" "$desktop" &&
    grep -qx 'Categories=Game;LogicGame;' "$desktop" &&
    grep -qx 'Icon=tarnzahl' "$desktop" &&
    grep -q '^Name=' "$desktop" && grep -q '^Comment=' "$desktop" &&
    grep -q '^GenericName\[de\]=' "$desktop" && grep -q '^Comment\[de\]=' "$desktop"
}
check "the desktop entry starts the launcher, in German and English, as a logic game" desktop_fields
if have appstreamcli; then
  check "appstreamcli validate --no-net" appstreamcli validate --no-net "$metainfo"
  check "appstreamcli validate-tree --no-net (the entry, its launchable, its icon)" appstreamcli validate-tree --no-net "$prefix"
else
  skip "appstreamcli validate" "no appstream"
fi
check "the AppStream release is the project's version" grep -q "<release version=\"$version\"" "$metainfo"
man_page() {
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/tarnzahl.6.gz" 2>&1 >"$work/man.txt")
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
  grep -q '^TARNZAHL(6)' "$work/man.txt" && grep -q 'Alt+Enter' "$work/man.txt" &&
    grep -q "Tarnzahl $version" "$work/man.txt" && grep -qF "$prefix/share/games/tarnzahl/TARN.IMG" "$work/man.txt" &&
    lexgrog "$prefix/share/man/man6/tarnzahl.6.gz" | grep -q 'tarnzahl - '
}
if have man && have lexgrog; then
  check "the manual page tarnzahl(6) renders without warnings" man_page
else
  skip "the manual page tarnzahl(6) renders without warnings" "no man-db"
fi

# --- 5. The Debian package -----------------------------------------------------------------------

deb=""
if have cpack && have dpkg-deb; then
  echo "== cpack"
  if (cd "$build" && cpack --config CPackConfig.cmake -B "$work/package") >"$work/cpack.log" 2>&1; then
    arch=$(dpkg --print-architecture)
    deb="$work/package/tarnzahl_${version}_${arch}.deb"
    check "cpack makes tarnzahl_${version}_${arch}.deb" test -f "$deb"
  else
    fail "cpack" "$(tail -5 "$work/cpack.log")"
  fi
else
  skip "the Debian package" "needs cpack and dpkg-deb"
fi
if [ -n "$deb" ] && [ -f "$deb" ]; then
  fields() {
    [ "$(dpkg-deb -f "$deb" Package)" = tarnzahl ] && [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] &&
      [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] && [ "$(dpkg-deb -f "$deb" Section)" = games ] &&
      [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] && [ -n "$(dpkg-deb -f "$deb" Description)" ]
  }
  check "the package's fields" fields
  depends() {
    local d
    d=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $d"
    echo "$d" | tr ',' '\n' | sed 's/^ *//' | grep -q '^libsdl2-2\.0-0\( \|$\)' &&
      echo "$d" | tr ',' '\n' | sed 's/^ *//' | grep -q '^libc6\( \|$\)' &&
      ! echo "$d" | grep -q -- '-dev'
  }
  check "the package depends on SDL2's library (not its headers) and the C library" depends
  package_files() {
    dpkg-deb -c "$deb" >"$work/contents"
    diff <(expected_files | sed 's|^|./usr/|') <(awk '$1 !~ /^d/ {print $6}' "$work/contents" | sort) || return 1
    # Owned by root; programs 0755, everything else 0644, folders 0755.
    awk '$2 != "root/root" {print "owner: " $0; bad = 1}
         $1 ~ /^d/ && $1 != "drwxr-xr-x" {print "mode: " $0; bad = 1}
         $1 ~ /^-/ && ($6 == "./usr/bin/tarnzahl" || $6 == "./usr/lib/games/tarnzahl/tarnzahl") && $1 != "-rwxr-xr-x" {print "mode: " $0; bad = 1}
         $1 ~ /^-/ && $6 != "./usr/bin/tarnzahl" && $6 != "./usr/lib/games/tarnzahl/tarnzahl" && $1 != "-rw-r--r--" {print "mode: " $0; bad = 1}
         END {exit bad}' "$work/contents"
  }
  check "the package's files: the game's, under /usr, root's, with plain modes" package_files
  packaged_for_usr() {
    rm -rf "$work/unpacked"
    dpkg-deb -x "$deb" "$work/unpacked"
    grep -qxF "game='/usr/lib/games/tarnzahl/tarnzahl'" "$work/unpacked/usr/bin/tarnzahl" &&
      grep -qxF "image='/usr/share/games/tarnzahl/TARN.IMG'" "$work/unpacked/usr/bin/tarnzahl" &&
      grep -qxF 'Exec="/usr/bin/tarnzahl"' "$work/unpacked/usr/share/applications/tarnzahl.desktop" &&
      ! readelf -S "$work/unpacked/usr/lib/games/tarnzahl/tarnzahl" | grep -q '\.debug_info'
  }
  check "the packaged launcher and entry name /usr; the program is stripped" packaged_for_usr
fi

# --- 6. The package on this machine -----------------------------------------------------------

if [ "$system" = 1 ]; then
  if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    fail "apt install of the package" "no package"
  elif [ "$(id -u)" != 0 ]; then
    fail "apt install of the package" "--system needs root"
  elif dpkg-query -W -f='${Status}' tarnzahl 2>/dev/null | grep -q "install ok installed"; then
    fail "apt install of the package" "tarnzahl is installed already; not touching it"
  else
    dpkg-query -W -f='${Package}\n' | sort >"$work/packages.before"
    # apt takes a local package by its path, which must start with ./ or /.
    if DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/apt-install.log" 2>&1; then
      ok "apt install $(basename "$deb")"
      dpkg-query -W -f='${Package}\n' | sort >"$work/packages.after"
      new_packages=$(comm -13 "$work/packages.before" "$work/packages.after" | grep -vx tarnzahl || true)
      dpkg -L tarnzahl | sort >"$work/owned"
      check "the package's launcher is on the PATH" test "$(command -v tarnzahl)" = /usr/bin/tarnzahl
      if [ -n "$xvfb_pid" ]; then
        check "the installed game under Xvfb, Ende writes TARN.HIS in the player's folder" \
          play_to_the_end /usr/bin/tarnzahl /usr/lib/games/tarnzahl/tarnzahl "$work/player two"
        stop_game
      else
        skip "the installed game under Xvfb" "no Xvfb"
      fi
      # Removed with whatever it alone brought along.
      # shellcheck disable=SC2086
      if DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tarnzahl $new_packages >"$work/apt-remove.log" 2>&1; then
        ok "apt remove tarnzahl${new_packages:+ (and $(echo $new_packages))}"
      else
        fail "apt remove tarnzahl" "$(tail -5 "$work/apt-remove.log")"
      fi
      nothing_left() {
        local left=0 path
        while read -r path; do
          case $path in
            *tarnzahl*) if [ -e "$path" ] || [ -L "$path" ]; then echo "left: $path"; left=1; fi ;;
          esac
        done <"$work/owned"
        [ -z "$(dpkg-query -W -f='${Status}' tarnzahl 2>/dev/null | grep -v 'not-installed')" ] ||
          { echo "dpkg still knows: $(dpkg-query -W -f='${Status}' tarnzahl)"; left=1; }
        dpkg-query -W -f='${Package}\n' | sort | diff "$work/packages.before" - || left=1
        return $left
      }
      check "nothing of the package is left, nor anything it brought" nothing_left
    else
      fail "apt install $(basename "$deb")" "$(tail -5 "$work/apt-install.log")"
    fi
  fi
fi

echo "== $(($(date +%s) - started)) s"
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ] || exit 1
[ "$passed" -gt 0 ] || exit 77
exit 0
