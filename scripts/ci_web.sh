#!/usr/bin/env bash
# The web edition in a real browser: builds the site (scripts/build_web.sh)
# and the bench's reference screens, serves the site on 127.0.0.1 (under a
# folder, with a copy without TARN.IMG beside it, and two marked builds for
# the test of a new build) and runs tests/web/web_tests.js
# in headless Chromium from Debian's chromium package, driven by playwright-core
# (pinned in tests/web/package-lock.json, installed with npm ci).
#
# Usage: scripts/ci_web.sh [--build DIR] [--keep DIR] [--only TEXT]
#   --build DIR  the native build for the reference tool (default build, made if missing)
#   --keep DIR   keep the canvas pictures of failed shots in DIR
#   --only RE    run only the tests whose name the regular expression RE finds
set -euo pipefail
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"
build=build
keep=""
only=""
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
jobs=$(build_jobs)

extra=(chromium python3)
command -v node >/dev/null || extra+=(nodejs)
command -v npm >/dev/null || extra+=(npm)
scripts/setup.sh "${extra[@]}"

echo "== the site"
scripts/build_web.sh
echo "== the reference tool in $build"
configure "$build"
cmake --build "$build" --target reference_screens tarn_img -j"$jobs" >/dev/null
echo "== playwright-core"
npm_ci tests/web

work=$(mktemp -d)
cleanup() {
  [ -n "$web_server_pid" ] && kill "$web_server_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$build/reference_screens" scripts/real_window_steps.txt "$build/TARN.IMG" "$work/reference" >/dev/null
cmp -s "$build/TARN.IMG" build-web/site/TARN.IMG || { echo "the site's TARN.IMG is not the reference tool's" >&2; exit 1; }

# The site under a folder of the server, as it may lie on any web server.
mkdir -p "$work/www"
cp -r build-web/site "$work/www/spiel"
mkdir "$work/www/spiel/ohne-bild"
cp build-web/site/index.html build-web/site/tarnzahl.js build-web/site/tarnzahl.wasm "$work/www/spiel/ohne-bild/"
# Two builds of the site, told apart by a mark in the page and in the glue,
# for the test of a new build that replaces the kept one: "alt" is served
# in wechsel/, "neu" waits beside it for the test to copy it there.
variant() {
  cp -r build-web/site "$2"
  sed -i "s|<title>Tarnzahl</title>|<title>Tarnzahl</title><meta name=\"tarnzahl-test\" content=\"$1\">|" "$2/index.html"
  printf ';window.tarnTestBuild="%s";' "$1" >>"$2/tarnzahl.js"
  node platform/web/minify/site_worker.js platform/web/service_worker.js "$2" >/dev/null
}
variant alt "$work/www/wechsel"
variant neu "$work/neu"
web_server "$work/www" spiel/ "$work/server.log"

echo "== the tests, in headless Chromium"
[ -n "$keep" ] && mkdir -p "$keep"
WEB_TEST_KEEP="$keep" WEB_TEST_SWAP="$work/neu:$work/www/wechsel" node tests/web/web_tests.js "${web_url}spiel/" "$work/reference" \
  scripts/real_window_steps.txt ${only:+"$only"}
